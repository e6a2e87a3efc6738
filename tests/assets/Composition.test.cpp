// Each level composed as the game draws it: background, the ten hidden objects at their design
// points, then the extra layer. Objects must stay findable and their boxes must keep clear of
// the panel, the find list, the hint button and one another.
#include "AssetFiles.h"
#include "Layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#if __has_include("level/LevelContent.h")
#include "level/LevelContent.h"
#define YULEFIND_HAS_LEVEL_TABLE 1
#endif

namespace {

using namespace assettest;

// A box in design coordinates (origin bottom left).
struct Box {
    double x0, y0, x1, y1;
    bool intersects(const Box& o) const { // touching edges count: one tap would find both
        return x0 <= o.x1 && o.x0 <= x1 && y0 <= o.y1 && o.y0 <= y1;
    }
};

Box boxAt(double x, double y, double w, double h, double sx = 1, double sy = 1) {
    return {x - w * sx / 2, y - h * sy / 2, x + w * sx / 2, y + h * sy / 2};
}

struct Placed {
    int index;
    double x, y, listScale;
    int width, height;
};

// Every placement rule an object of a level breaks, as readable lines.
std::vector<std::string> placementProblems(const std::vector<Placed>& level, const Box& hint) {
    std::vector<std::string> out;
    auto say = [&](const Placed& p, const std::string& what) {
        out.push_back("object " + std::to_string(p.index) + " " + what);
    };
    for (std::size_t a = 0; a < level.size(); ++a) {
        const Placed& p = level[a];
        const Box b = boxAt(p.x, p.y, p.width, p.height);
        if (b.x0 < 0 || b.y0 < 0 || b.x1 > 1024) say(p, "reaches past the screen edge");
        if (b.y1 >= 680) say(p, "reaches into the panel band");
        if (b.x0 <= 100 && b.y1 >= 171) say(p, "reaches into the find-list strip");
        if (b.intersects(hint)) say(p, "overlaps the hint button");
        if (p.width * p.listScale > 90 || p.height * p.listScale > 95)
            say(p, "does not fit its list slot");
        if (std::max(p.width, p.height) < 40 || std::max(p.width, p.height) > 110)
            say(p, "has an odd size");
        for (std::size_t c = a + 1; c < level.size(); ++c)
            if (b.intersects(boxAt(level[c].x, level[c].y, level[c].width, level[c].height)))
                say(p, "overlaps object " + std::to_string(level[c].index));
    }
    return out;
}

Box hintBox() {
    const Image bulb = loadImage(packaged() / "hint_bulb.png");
    return bulb ? boxAt(45, 160, bulb.width(), bulb.height(), 1.3, 1.3) : Box{0, 0, 0, 0};
}

const std::vector<assetgen::HiddenObject>& layout() {
    static const auto objects = assetgen::readLayout(sources() / "objects.txt");
    return objects;
}

std::vector<Placed> placedLevel(int level) {
    std::vector<Placed> v;
    for (const auto& o : layout()) {
        if (o.level != level) continue;
        const Image img = loadImage(packaged() / o.fileName());
        v.push_back(
            {o.index, o.x, o.y, o.listScale, img ? img.width() : 0, img ? img.height() : 0});
    }
    return v;
}

// The rule checker itself: each broken rule is reported (so a green run means something).
TEST(PlacementRules, ReportEachBrokenRule) {
    const Box hint = boxAt(45, 160, 56, 64, 1.3, 1.3);
    const struct {
        Placed object;
        const char* problem;
    } cases[] = {
        {{1, 500, 650, 0.8, 60, 70}, "panel band"},
        {{1, 120, 300, 0.8, 60, 60}, "find-list strip"},
        {{1, 1000, 300, 0.8, 60, 60}, "screen edge"},
        {{1, 500, 20, 0.8, 60, 60}, "screen edge"},
        {{1, 100, 150, 0.8, 60, 40}, "hint button"},
        {{1, 500, 300, 1.2, 80, 60}, "list slot"},
        {{1, 500, 300, 0.8, 30, 30}, "odd size"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.problem);
        const auto problems = placementProblems({c.object}, hint);
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
    }
    EXPECT_TRUE(placementProblems({{1, 500, 300, 0.8, 60, 60}}, hint).empty());
    const auto pair =
        placementProblems({{1, 500, 300, 0.8, 60, 60}, {2, 560, 300, 0.8, 60, 60}}, hint);
    ASSERT_EQ(pair.size(), 1u) << "boxes that touch overlap";
    EXPECT_NE(pair[0].find("overlaps object 2"), std::string::npos);
}

TEST(HiddenObjects, TenDifferentThingsPerLevel) {
    ASSERT_EQ(layout().size(), 100u);
    for (int level = 1; level <= 10; ++level) {
        std::set<std::string> kinds;
        std::set<int> indices;
        for (const auto& o : layout())
            if (o.level == level) kinds.insert(o.kind), indices.insert(o.index);
        EXPECT_EQ(kinds.size(), 10u) << "level " << level;
        EXPECT_EQ(indices, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10})) << "level " << level;
    }
}

// A player who found a teddy in two levels should not meet it hidden again.
TEST(HiddenObjects, NoKindHidesInMoreThanTwoLevels) {
    std::map<std::string, std::set<int>> levels;
    for (const auto& o : layout())
        levels[o.kind].insert(o.level);
    for (const auto& [kind, where] : levels)
        EXPECT_LE(where.size(), 2u) << kind << " is hidden in " << where.size() << " levels";
}

#ifdef YULEFIND_HAS_LEVEL_TABLE
// The game's table is made from the same layout at build time: it must read the same design
// points and list scales as the generator.
TEST(HiddenObjects, StandWhereTheGamePlacesThem) {
    for (const auto& o : layout()) {
        const auto* level = level_content::levelContent(o.level);
        ASSERT_NE(level, nullptr);
        const auto point = level->objects[o.index - 1];
        EXPECT_EQ(point.x, o.x) << o.fileName();
        EXPECT_EQ(point.y, o.y) << o.fileName();
        const float k = level->list_override[o.index - 1];
        EXPECT_NEAR(k != 0 ? k : level->list_scale, o.listScale, 1e-6) << o.fileName();
    }
}
#endif

TEST(HiddenObjects, BoxesKeepToTheirPlaces) {
    const Box hint = hintBox();
    ASSERT_GT(hint.x1, hint.x0) << "hint_bulb.png is missing";
    for (int level = 1; level <= 10; ++level)
        for (const auto& problem : placementProblems(placedLevel(level), hint))
            ADD_FAILURE() << "level " << level << ": " << problem;
}

// Pixels of an object the layer leaves in view, over all its opaque pixels.
double visibleShare(const Image& object, int left, int top, const Image* layer) {
    long opaque = 0, seen = 0;
    for (int y = 0; y < object.height(); ++y)
        for (int x = 0; x < object.width(); ++x) {
            if (object.alpha(x, y) < 128) continue;
            ++opaque;
            if (!layer || layer->alpha(left + x, top + y) < 128) ++seen;
        }
    return opaque ? static_cast<double>(seen) / static_cast<double>(opaque) : 0.0;
}

// Paints a level as the game stacks it: the background, the objects at their places, then the
// layer drawn over them.
void paintLevel(cairo_t* cr, const Image& bg,
                const std::vector<std::pair<Image, std::pair<int, int>>>& objects,
                const Image* layer) {
    cairo_set_source_surface(cr, bg.surface.get(), 0, 0);
    cairo_paint(cr);
    for (const auto& [img, at] : objects) {
        cairo_set_source_surface(cr, img.surface.get(), at.first, at.second);
        cairo_paint(cr);
    }
    if (layer) {
        cairo_set_source_surface(cr, layer->surface.get(), 0, 0);
        cairo_paint(cr);
    }
}

// Writes the composed level for a look (build/<preset>/asset-review/level_L.png).
void writeComposition(int level, const Image& bg,
                      const std::vector<std::pair<Image, std::pair<int, int>>>& objects,
                      const Image* layer) {
    const auto dir = std::filesystem::path(YULEFIND_BINARY_DIR) / "asset-review";
    std::filesystem::create_directories(dir);
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1024, 768);
    cairo_t* cr = cairo_create(out);
    paintLevel(cr, bg, objects, layer);
    cairo_destroy(cr);
    cairo_surface_write_to_png(out, (dir / ("level_" + std::to_string(level) + ".png")).c_str());
    cairo_surface_destroy(out);
}

TEST(HiddenObjects, StayAtLeastSixtyPercentVisibleUnderTheExtraLayer) {
    std::printf("visible share of each object under its level's extra layer (objects 1..10):\n");
    for (int level = 1; level <= 10; ++level) {
        const Image bg = loadImage(packaged() / ("level_" + std::to_string(level) + "_bg.png"));
        ASSERT_TRUE(bg) << "level " << level;
        Image layer;
        if (kExtraLayers.count(level)) {
            layer = loadImage(packaged() / kExtraLayers.at(level));
            ASSERT_TRUE(layer) << kExtraLayers.at(level);
        }
        std::vector<std::pair<Image, std::pair<int, int>>> drawn;
        std::string row =
            "  level " + std::string(level < 10 ? " " : "") + std::to_string(level) + ":";
        double lowest = 1;
        for (const auto& o : layout()) {
            if (o.level != level) continue;
            const Image img = loadImage(packaged() / o.fileName());
            ASSERT_TRUE(img) << o.fileName();
            const int left = static_cast<int>(std::lround(o.x - img.width() / 2.0));
            const int top = static_cast<int>(std::lround(768 - o.y - img.height() / 2.0));
            const double share = visibleShare(img, left, top, layer ? &layer : nullptr);
            lowest = std::min(lowest, share);
            char cell[16];
            std::snprintf(cell, sizeof cell, " %3.0f%%", share * 100);
            row += cell;
            EXPECT_GE(share, 0.6) << o.fileName() << " is hidden too much";
            drawn.push_back({img, {left, top}});
        }
        std::printf("%s  lowest %3.0f%%\n", row.c_str(), lowest * 100);
        writeComposition(level, bg, drawn, layer ? &layer : nullptr);
    }
}

// How well each object is hidden, per level: the colour contrast between the object and a
// 40-pixel ring around its picture (CIE76 delta E of the two mean colours, in the composed
// level; lower blends better), and how busy the scene is around it: the number of distinct
// shapes of the scenery (background and extra layer, no hidden object) whose centre lies
// within 150 pixels of the object's centre. A shape is a patch of one colour (neighbouring
// pixels differ by at most 30 in summed RGB) of 100 to 8000 pixels: a book, a bauble, a
// brick, a leaf, a label; skies, walls and floors are larger, specks and outlines smaller.
struct Lab {
    double l, a, b;
};

Lab toLab(double r, double g, double b) {
    auto lin = [](double c) {
        c /= 255;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const double R = lin(r), G = lin(g), B = lin(b);
    const double x = (0.4124 * R + 0.3576 * G + 0.1805 * B) / 0.95047;
    const double y = 0.2126 * R + 0.7152 * G + 0.0722 * B;
    const double z = (0.0193 * R + 0.1192 * G + 0.9505 * B) / 1.08883;
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

// A composed level as straight RGB, row by row.
struct Rgb8 {
    std::vector<std::array<int, 3>> px;
    const std::array<int, 3>& at(int x, int y) const { return px[y * 1024 + x]; }
};

Rgb8 compose(const Image& bg, const std::vector<std::pair<Image, std::pair<int, int>>>& objects,
             const Image* layer) {
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1024, 768);
    cairo_t* cr = cairo_create(out);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    paintLevel(cr, bg, objects, layer);
    cairo_destroy(cr);
    cairo_surface_flush(out);
    Rgb8 rgb;
    rgb.px.resize(1024 * 768);
    const unsigned char* data = cairo_image_surface_get_data(out);
    const int stride = cairo_image_surface_get_stride(out);
    for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 1024; ++x) {
            std::uint32_t v;
            std::memcpy(&v, data + y * stride + x * 4, 4);
            rgb.px[y * 1024 + x] = {int(v >> 16 & 0xff), int(v >> 8 & 0xff), int(v & 0xff)};
        }
    cairo_surface_destroy(out);
    return rgb;
}

// Centres of the shapes of a picture (see above).
std::vector<std::pair<double, double>> shapeCentres(const Rgb8& img) {
    std::vector<int> parent(1024 * 768);
    for (std::size_t i = 0; i < parent.size(); ++i)
        parent[i] = static_cast<int>(i);
    auto root = [&](int i) {
        while (parent[i] != i)
            i = parent[i] = parent[parent[i]];
        return i;
    };
    auto near = [&](int i, int j) {
        const auto &a = img.px[i], &b = img.px[j];
        return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) <= 30;
    };
    for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 1024; ++x) {
            const int i = y * 1024 + x;
            if (x + 1 < 1024 && near(i, i + 1)) parent[root(i)] = root(i + 1);
            if (y + 1 < 768 && near(i, i + 1024)) parent[root(i)] = root(i + 1024);
        }
    std::vector<std::array<double, 3>> sums(parent.size()); // count, sum x, sum y by root
    for (int i = 0; i < 1024 * 768; ++i) {
        auto& s = sums[static_cast<std::size_t>(root(i))];
        s[0] += 1, s[1] += i % 1024, s[2] += i / 1024;
    }
    std::vector<std::pair<double, double>> out;
    for (const auto& s : sums)
        if (s[0] >= 100 && s[0] <= 8000) out.emplace_back(s[1] / s[0], s[2] / s[0]);
    return out;
}

TEST(HiddenObjects, PrintHowWellEachIsHidden) {
    std::printf("contrast to a 40 px ring (delta E) / shapes within 150 px, objects 1..10:\n");
    for (int level = 1; level <= 10; ++level) {
        const Image bg = loadImage(packaged() / ("level_" + std::to_string(level) + "_bg.png"));
        ASSERT_TRUE(bg) << "level " << level;
        Image layer;
        if (kExtraLayers.count(level)) layer = loadImage(packaged() / kExtraLayers.at(level));
        const Image* top = layer ? &layer : nullptr;
        std::vector<std::pair<Image, std::pair<int, int>>> drawn;
        for (const auto& o : layout()) {
            if (o.level != level) continue;
            const Image img = loadImage(packaged() / o.fileName());
            ASSERT_TRUE(img) << o.fileName();
            drawn.push_back({img,
                             {static_cast<int>(std::lround(o.x - img.width() / 2.0)),
                              static_cast<int>(std::lround(768 - o.y - img.height() / 2.0))}});
        }
        const Rgb8 full = compose(bg, drawn, top);
        const auto shapes = shapeCentres(compose(bg, {}, top));
        std::string row =
            "  level " + std::string(level < 10 ? " " : "") + std::to_string(level) + ":";
        std::vector<double> contrasts;
        int fewest = 1 << 30;
        for (const auto& [img, at] : drawn) {
            const auto [left, topRow] = at;
            std::array<double, 4> in{}, ring{}; // count, r, g, b
            for (int y = topRow - 40; y < topRow + img.height() + 40; ++y)
                for (int x = left - 40; x < left + img.width() + 40; ++x) {
                    if (x < 0 || y < 0 || x >= 1024 || y >= 768) continue;
                    const bool mine =
                        img.alpha(x - left, y - topRow) >= 128 && (!top || top->alpha(x, y) < 128);
                    auto& acc = mine ? in : ring;
                    const auto& c = full.at(x, y);
                    acc[0] += 1, acc[1] += c[0], acc[2] += c[1], acc[3] += c[2];
                }
            const Lab a = toLab(in[1] / in[0], in[2] / in[0], in[3] / in[0]);
            const Lab b = toLab(ring[1] / ring[0], ring[2] / ring[0], ring[3] / ring[0]);
            const double contrast = std::hypot(a.l - b.l, a.a - b.a, a.b - b.b);
            const double cx = left + img.width() / 2.0, cy = topRow + img.height() / 2.0;
            int around = 0;
            for (const auto& [sx, sy] : shapes)
                around += std::hypot(sx - cx, sy - cy) <= 150;
            char cell[24];
            std::snprintf(cell, sizeof cell, " %3.0f/%-3d", contrast, around);
            row += cell;
            contrasts.push_back(contrast), fewest = std::min(fewest, around);
        }
        // The level's figures: the median contrast and the fewest shapes around any object.
        std::sort(contrasts.begin(), contrasts.end());
        const std::size_t n = contrasts.size();
        const double median = n ? (contrasts[(n - 1) / 2] + contrasts[n / 2]) / 2 : 0;
        char sums[48];
        std::snprintf(sums, sizeof sums, "  median %4.1f/fewest %d", median, fewest);
        std::printf("%s%s\n", row.c_str(), sums);
    }
}

TEST(HiddenObjects, AreSolidDrawingsNotSpecks) {
    for (const auto& o : layout()) {
        const Image img = loadImage(packaged() / o.fileName());
        ASSERT_TRUE(img) << o.fileName();
        long opaque = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                opaque += img.alpha(x, y) >= 128;
        EXPECT_GE(static_cast<double>(opaque) / (img.width() * img.height()), 0.2) << o.fileName();
    }
}

TEST(ExtraLayers, AreMostlyTransparent) {
    for (const auto& [level, name] : kExtraLayers) {
        const Image layer = loadImage(packaged() / name);
        ASSERT_TRUE(layer) << name;
        long opaque = 0;
        for (int y = 0; y < 768; y += 2)
            for (int x = 0; x < 1024; x += 2)
                opaque += layer.alpha(x, y) >= 128;
        EXPECT_LT(opaque / (512.0 * 384.0), 0.35) << name;
        EXPECT_GT(opaque, 0) << name << " is empty";
    }
}

} // namespace

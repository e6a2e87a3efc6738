// The hiding places of the objects. Each object stands on a ledge of its scene (a wall shelf
// indoors and at the market, a snowy log outdoors) among decoys: things of other kinds, of
// similar size, tinted with the scene like the objects themselves, so the eye has to search.
// Behind each stands a larger thing in its own colours; a second ledge below carries a second
// row, and objects on the floor or the ground get rows further back and nearer too. The extra
// layer then puts clutter (or a heap of snow) in front of the object's foot.
#include "Hiding.h"

#include "Random.h"
#include "Scenes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>
#include <set>
#include <string>

namespace assetgen {

namespace {

const Rgb kInk = hex(0x3a2418);
constexpr double kTintAmount = 0.5;

// How far the scene's colour and light reach into each thing. Level 9 has no extra layer to
// cover its objects with, so they and their neighbours take more of its dim blue room.
double tintAmount(int level) {
    return level == 9 ? 0.56 : kTintAmount;
}

struct Box {
    double x0, y0, x1, y1;
    bool intersects(const Box& o, double margin = 0) const {
        return x0 - margin < o.x1 && o.x0 < x1 + margin && y0 - margin < o.y1 && o.y0 < y1 + margin;
    }
};

Box boxOf(const HiddenObject& o) {
    const double cx = o.x, cy = 768 - o.y;
    return {cx - o.width / 2.0, cy - o.height / 2.0, cx + o.width / 2.0, cy + o.height / 2.0};
}

// Places a decoy may not take: the screen edge, the panel band, the find-list strip with the
// hint button below it, and the middle of every hidden object's box. Decoys may tuck behind
// the edge of an object (the background lies below the objects), so no object stands alone
// in a telltale gap; `reach` is how far in, as a share of the object's size per side.
bool allowed(const Box& b, const std::vector<HiddenObject>& objects, double reach = 0.22) {
    if (b.x0 < 4 || b.x1 > 1020 || b.y0 < 96 || b.y1 > 764) return false;
    if (b.x0 < 106 && b.y0 < 662) return false;
    for (const auto& o : objects) {
        const Box ob = boxOf(o);
        const double dx = reach * (ob.x1 - ob.x0), dy = reach * (ob.y1 - ob.y0);
        if (b.intersects({ob.x0 + dx, ob.y0 + dy, ob.x1 - dx, ob.y1 - dy})) return false;
    }
    return true;
}

bool outdoorSnow(int level) {
    return level == 2 || level == 4 || level == 6 || level == 10;
}

Rgb meanAround(cairo_surface_t* s, double scale, const Box& box, double ring) {
    cairo_surface_flush(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    const Box inner{box.x0 * scale, box.y0 * scale, box.x1 * scale, box.y1 * scale};
    const int x0 = std::max(0, static_cast<int>((box.x0 - ring) * scale));
    const int y0 = std::max(0, static_cast<int>((box.y0 - ring) * scale));
    const int x1 = std::min(w, static_cast<int>((box.x1 + ring) * scale) + 1);
    const int y1 = std::min(h, static_cast<int>((box.y1 + ring) * scale) + 1);
    double n = 0, r = 0, g = 0, b = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            if (x >= inner.x0 && x < inner.x1 && y >= inner.y0 && y < inner.y1) continue;
            std::uint32_t px;
            std::memcpy(&px, data + y * stride + x * 4, 4);
            const double a = (px >> 24) / 255.0;
            if (a <= 0) continue;
            n += 1, r += (px >> 16 & 0xff) / 255.0 / a, g += (px >> 8 & 0xff) / 255.0 / a;
            b += (px & 0xff) / 255.0 / a;
        }
    if (n == 0) return {0.5, 0.5, 0.5, 1};
    return {r / n, g / n, b / n, 1};
}

// Festive colours the decoys are painted in before the tint.
constexpr std::array<std::uint32_t, 10> kDecoyColours{0xd8283a, 0x2f9a4a, 0xe8b030, 0x3a6fd8,
                                                      0x8a4ad0, 0xf07a24, 0x1ea0a0, 0xe86aa8,
                                                      0xf4f0e8, 0x8a5a30};

// Kinds that are not hidden in this level: the decoys.
std::vector<std::string> decoyKinds(const std::vector<HiddenObject>& objects) {
    std::set<std::string> hidden;
    for (const auto& o : objects)
        hidden.insert(o.kind);
    std::vector<std::string> out;
    for (const auto& k : kindNames())
        if (!hidden.count(k)) out.push_back(k);
    return out;
}

struct Decoy {
    std::string kind;
    Box box;
    Rgb main, accent;
};

Decoy pickDecoy(Random& rng, const std::vector<std::string>& kinds, double height) {
    Decoy d;
    d.kind = kinds[static_cast<std::size_t>(rng.range(0, static_cast<int>(kinds.size()) - 1))];
    const double w = std::min(86.0, height * kindAspect(d.kind));
    d.box = {0, 0, w, w / kindAspect(d.kind)};
    d.main = hex(kDecoyColours[static_cast<std::size_t>(rng.range(0, 9))]);
    d.accent = hex(kDecoyColours[static_cast<std::size_t>(rng.range(0, 9))]);
    return d;
}

void drawDecoy(cairo_t* cr, const Decoy& d, double tint) {
    Tint t{meanAround(cairo_get_target(cr), 1, d.box, 30), tint};
    drawKind(cr, d.kind, d.box.x0, d.box.y0, d.box.x1 - d.box.x0, d.box.y1 - d.box.y0, d.main,
             d.accent, t);
}

struct Ledge {
    double x0, x1, top;
};

// Picture row of each level's floor or ground: things lower than that stand on it, so no
// ledge is drawn under them.
double groundRow(int level) {
    constexpr double rows[] = {540, 560, 560, 520, 580, 560, 560, 600, 520, 9999};
    return level >= 1 && level <= 10 ? rows[level - 1] : 9999;
}

// Outdoors a ledge stands on two posts down to the ground, drawn before every ledge.
void drawPosts(cairo_t* cr, int level, const Ledge& l) {
    if (l.top > groundRow(level) || level % 2 != 0) return;
    const double ground = std::min(groundRow(level) + 40, 768.0);
    for (double x : {l.x0 + 10, l.x1 - 20}) {
        cairo_new_path(cr);
        cairo_rectangle(cr, x, l.top + 8, 10, ground - l.top - 8);
        fillVertical(cr, l.top, ground, hex(0x7a4a2a), hex(0x4a2a18));
        outline(cr, kInk, 1.5);
    }
}

void drawLedge(cairo_t* cr, int level, const Ledge& l) {
    if (l.top > groundRow(level)) return;
    const Rgb scene = meanAround(cairo_get_target(cr), 1, {l.x0, l.top, l.x1, l.top + 12}, 20);
    if (outdoorSnow(level)) { // a snowy log
        cairo_new_path(cr);
        roundedRect(cr, l.x0, l.top + 2, l.x1 - l.x0, 14, 7);
        fillVertical(cr, l.top, l.top + 16, mix(hex(0x8a5a34), scene, 0.25),
                     mix(hex(0x4a2a18), scene, 0.2));
        outline(cr, kInk, 2);
        cairo_new_path(cr);
        cairo_move_to(cr, l.x0 - 2, l.top + 6);
        for (double x = l.x0; x < l.x1; x += 24)
            cairo_curve_to(cr, x + 6, l.top - 5, x + 18, l.top - 5, std::min(l.x1 + 2, x + 24),
                           l.top + 5);
        cairo_line_to(cr, l.x1 + 2, l.top + 8);
        cairo_line_to(cr, l.x0 - 2, l.top + 8);
        cairo_close_path(cr);
        fillVertical(cr, l.top - 5, l.top + 8, hex(0xffffff), mix(hex(0xc8d8f0), scene, 0.3));
        outline(cr, withAlpha(hex(0x6a7a9a), 0.7), 1.2);
        return;
    }
    const Rgb wood = mix(level == 8 ? hex(0xa87040) : hex(0x9a6236), scene, 0.25);
    for (double x : {l.x0 + 18, l.x1 - 24}) { // brackets
        cairo_new_path(cr);
        cairo_move_to(cr, x, l.top + 10);
        cairo_line_to(cr, x + 6, l.top + 10);
        cairo_line_to(cr, x + 6, l.top + 26);
        cairo_close_path(cr);
        fillKeep(cr, darker(wood, 0.3));
        outline(cr, kInk, 1.5);
    }
    cairo_new_path(cr);
    cairo_rectangle(cr, l.x0, l.top, l.x1 - l.x0, 10);
    fillVertical(cr, l.top, l.top + 10, lighter(wood, 0.15), darker(wood, 0.25));
    outline(cr, kInk, 2);
}

// Decoys standing on a ledge from x0 to x1, each tried in turn; those that do not fit are
// left out.
void fillLedge(Random& rng, const std::vector<std::string>& kinds, double x0, double x1, double top,
               double minH, double maxH, const std::vector<HiddenObject>& objects, double reach,
               std::vector<Decoy>& out) {
    double x = x0 + rng.uniform(2, 8);
    while (x < x1 - 20) {
        Decoy d = pickDecoy(rng, kinds, rng.uniform(minH, maxH));
        const double w = d.box.x1, h = d.box.y1;
        if (x + w > x1) break;
        d.box = {x, top + 2 - h, x + w, top + 2};
        if (allowed(d.box, objects, reach)) {
            out.push_back(d);
            x += w + rng.uniform(1, 7);
        } else {
            x += 8;
        }
    }
}

Ledge clipped(Ledge l) {
    l.x0 = std::max(l.x0, l.top < 662 ? 108.0 : 4.0);
    l.x1 = std::min(l.x1, 1020.0);
    return l;
}

// What the extra layer already hides of one object: the layer's own art and the covers placed
// so far, in the object's own picture box, and the object's drawing to measure them against.
class CoverCheck {
  public:
    CoverCheck(const HiddenObject& o, const Box& box, cairo_surface_t* layer)
        : box_(box), mask_(o.width, o.height), covers_(o.width, o.height) {
        drawObjectPicture(o, mask_, {});
        cairo_surface_flush(mask_.surface());
        cairo_surface_flush(layer);
        cairo_set_source_surface(covers_.cr(), layer, -box.x0, -box.y0);
        cairo_paint(covers_.cr());
    }
    /// Share of the object's opaque pixels hidden by the covers so far plus the one `draw`
    /// draws (called with a context whose origin is the object's box corner, in picture units).
    template <class Draw> double shareWith(Draw draw) const {
        Picture trial(mask_.width(), mask_.height());
        cairo_set_source_surface(trial.cr(), covers_.surface(), 0, 0);
        cairo_paint(trial.cr());
        cairo_translate(trial.cr(), -box_.x0, -box_.y0);
        draw(trial.cr());
        return hidden(trial);
    }
    /// Keeps a cover for the next checks.
    template <class Draw> void add(Draw draw) {
        cairo_save(covers_.cr());
        cairo_translate(covers_.cr(), -box_.x0, -box_.y0);
        draw(covers_.cr());
        cairo_restore(covers_.cr());
    }
    double now() const { return hidden(covers_); }

  private:
    double hidden(const Picture& cover) const {
        cairo_surface_flush(cover.surface());
        const unsigned char* mo = cairo_image_surface_get_data(mask_.surface());
        const unsigned char* co = cairo_image_surface_get_data(cover.surface());
        const int stride = cairo_image_surface_get_stride(mask_.surface());
        long opaque = 0, hit = 0;
        for (int y = 0; y < mask_.height(); ++y)
            for (int x = 0; x < mask_.width(); ++x) {
                if (mo[y * stride + x * 4 + 3] < 128) continue;
                ++opaque;
                hit += co[y * stride + x * 4 + 3] >= 128;
            }
        return opaque ? static_cast<double>(hit) / static_cast<double>(opaque) : 1.0;
    }
    Box box_;
    Picture mask_, covers_;
};

// A heap of snow filling the box: a lumpy crest, white on top, shaded blue below.
void snowHeap(cairo_t* cr, const Box& h, Rgb scene) {
    const double w = h.x1 - h.x0, top = h.y0, bottom = h.y1;
    cairo_new_path(cr);
    cairo_move_to(cr, h.x0, bottom);
    cairo_curve_to(cr, h.x0 + w * 0.05, top + (bottom - top) * 0.3, h.x0 + w * 0.25, top,
                   h.x0 + w * 0.4, top + (bottom - top) * 0.15);
    cairo_curve_to(cr, h.x0 + w * 0.55, top - (bottom - top) * 0.1, h.x0 + w * 0.8, top,
                   h.x0 + w * 0.9, top + (bottom - top) * 0.35);
    cairo_curve_to(cr, h.x0 + w * 0.97, top + (bottom - top) * 0.55, h.x1, bottom - 4, h.x1,
                   bottom);
    cairo_close_path(cr);
    fillVertical(cr, top, bottom, hex(0xffffff), mix(hex(0xc8d8f0), scene, 0.3));
    outline(cr, withAlpha(hex(0x6a7a9a), 0.8), 1.5);
}

} // namespace

SceneSampler::SceneSampler(int level)
    : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 256, 192)) {
    cairo_t* cr = cairo_create(surface_);
    cairo_scale(cr, 0.25, 0.25);
    scenes::drawScene(level, cr);
    cairo_destroy(cr);
}

SceneSampler::~SceneSampler() {
    cairo_surface_destroy(surface_);
}

Rgb SceneSampler::around(double x0, double y0, double x1, double y1, double ring) const {
    return meanAround(surface_, 0.25, {x0, y0, x1, y1}, ring);
}

Tint hidingTint(const HiddenObject& o, const SceneSampler& scene) {
    const Box b = boxOf(o);
    return {scene.around(b.x0, b.y0, b.x1, b.y1, 40), tintAmount(o.level)};
}

// A decoy somewhat larger than object `o`, standing behind it on the same foot line, in the
// object's own colours; left out where it would reach into another object's box.
void backdrop(Random& rng, const std::vector<std::string>& kinds, const HiddenObject& o,
              const std::vector<HiddenObject>& objects, std::vector<Decoy>& out) {
    const Box b = boxOf(o);
    std::vector<HiddenObject> others;
    for (const auto& other : objects)
        if (other.index != o.index) others.push_back(other);
    Decoy d = pickDecoy(rng, kinds, 1.2 * (b.y1 - b.y0));
    const double w = d.box.x1, h = d.box.y1, cx = (b.x0 + b.x1) / 2;
    d.box = {cx - w / 2, b.y1 + 1 - h, cx + w / 2, b.y1 + 1};
    if (!allowed(d.box, others, 0)) return;
    objectColours(o, d.main, d.accent);
    d.main = mix(d.main, d.accent, 0.35);
    out.push_back(d);
}

void drawHidingPlaces(cairo_t* cr, int level, const std::vector<HiddenObject>& objects) {
    const auto kinds = decoyKinds(objects);
    if (kinds.empty()) return;
    std::vector<Ledge> ledges;
    std::vector<Decoy> decoys, behind;
    // Level 9 has no extra layer to cover its objects, so its decoys tuck further behind them.
    // It also crowds its ledges with smaller things.
    const double tuck = level == 9 ? 0.36 : 0.22, least = level == 9 ? 0.5 : 0.75;
    for (const auto& o : objects) {
        Random rng(static_cast<std::uint64_t>(level * 1000 + o.index * 17));
        const Box b = boxOf(o);
        const double reach = 105, h = b.y1 - b.y0;
        const Ledge first = clipped({b.x0 - reach, b.x1 + reach, b.y1 - 1});
        if (first.top > 96 && first.top < 752) {
            ledges.push_back(first);
            fillLedge(rng, kinds, first.x0, b.x0 + 0.2 * (b.x1 - b.x0), first.top, least * h,
                      1.05 * h, objects, tuck, decoys);
            fillLedge(rng, kinds, b.x1 - 0.2 * (b.x1 - b.x0), first.x1, first.top, least * h,
                      1.05 * h, objects, tuck, decoys);
        }
        // Each object stands in front of a larger thing in its own colours, so its outline
        // runs into that thing's.
        Random behindIt(static_cast<std::uint64_t>(level * 5000 + o.index * 7));
        backdrop(behindIt, kinds, o, objects, behind);
        const Ledge second = clipped({b.x0 - reach, b.x1 + reach, b.y1 + 60});
        if (second.top < 752) {
            ledges.push_back(second);
            fillLedge(rng, kinds, second.x0, second.x1, second.top, 36, 58, objects, tuck, decoys);
        }
        // Level 9 also puts a shelf of small things just above each object on its walls.
        const Ledge above = clipped({b.x0 - reach, b.x1 + reach, b.y0 - 14});
        if (level == 9 && b.y1 <= groundRow(level) && above.top > 150 &&
            allowed({above.x0, above.top, above.x1, above.top + 10}, objects, 0)) {
            ledges.push_back(above);
            fillLedge(rng, kinds, above.x0, above.x1, above.top, 34, 52, objects, tuck, decoys);
        }
        // An object standing on the floor or the ground gets rows of smaller things further
        // back and nearer too, around it, so it does not stand alone in the open.
        if (b.y1 > groundRow(level)) {
            Random far(static_cast<std::uint64_t>(level * 3000 + o.index * 13));
            for (double depth : {0.5, 0.25, -0.3}) {
                const double top = b.y1 - depth * h;
                if (top < groundRow(level) + 6 || top > 752) continue;
                const Ledge row = clipped({b.x0 - 150, b.x1 + 150, top});
                fillLedge(far, kinds, row.x0, row.x1, row.top, 0.4 * h, 0.7 * h, objects, tuck,
                          behind);
            }
        }
    }
    for (const auto& l : ledges)
        if (l.x1 - l.x0 > 30) drawPosts(cr, level, l);
    for (const auto& l : ledges)
        if (l.x1 - l.x0 > 30) drawLedge(cr, level, l);
    for (const auto* row : {&behind, &decoys})
        for (const auto& d : *row)
            drawDecoy(cr, d, tintAmount(level));
}

// A thing standing in front of the foot of the object on one side, slid from beyond that
// side towards the middle to where it hides the most without the object's hidden share
// passing `limit`; left out when it would hide next to nothing. True when one was drawn.
bool coverWithThing(cairo_t* cr, CoverCheck& check, Decoy d, const Box& b, bool left, double limit,
                    const std::vector<HiddenObject>& others, const SceneSampler& scene) {
    const double w = d.box.x1, h = d.box.y1, span = 0.5 * (b.x1 - b.x0) + 0.3 * w;
    double best = check.now() + 0.04;
    std::optional<Box> chosen;
    for (int i = 0; i <= 8; ++i) {
        const double cx = left ? b.x0 - 0.3 * w + span * i / 8 : b.x1 + 0.3 * w - span * i / 8;
        const Box at{cx - w / 2, b.y1 + 1 - h, cx + w / 2, b.y1 + 1};
        if (!allowed(at, others, 0)) continue;
        const double share = check.shareWith(
            [&](cairo_t* c) { drawKind(c, d.kind, at.x0, at.y0, w, h, d.main, d.accent); });
        if (share <= limit && share > best) best = share, chosen = at;
    }
    if (!chosen) return false;
    d.box = *chosen;
    Tint t{scene.around(d.box.x0, d.box.y0, d.box.x1, d.box.y1, 30), kTintAmount};
    t.scene = mix(t.scene, hex(0x202030), 0.2); // nearer the eye, a touch darker
    drawKind(cr, d.kind, d.box.x0, d.box.y0, w, h, d.main, d.accent, t);
    check.add([&](cairo_t* c) { drawKind(c, d.kind, d.box.x0, d.box.y0, w, h, d.main, d.accent); });
    return true;
}

// A heap of snow over the foot of the object, as high as `limit` allows.
void coverWithSnow(cairo_t* cr, CoverCheck& check, const Box& b, double limit,
                   const std::vector<HiddenObject>& others, const SceneSampler& scene) {
    for (double f = 0.45; f > 0.08; f -= 0.05) {
        const Box heap{b.x0 - 12, b.y1 - f * (b.y1 - b.y0), b.x1 + 12, b.y1 + 6};
        if (!allowed(heap, others, -0.05)) return;
        auto draw = [&](cairo_t* c) { snowHeap(c, heap, {}); };
        const double share = check.shareWith(draw);
        if (share > limit) continue;
        if (share >= 0.04) {
            snowHeap(cr, heap, scene.around(b.x0, b.y0, b.x1, b.y1, 30));
            check.add(draw);
        }
        return;
    }
}

void drawCovers(cairo_t* cr, int level, const std::vector<HiddenObject>& objects) {
    const auto kinds = decoyKinds(objects);
    if (kinds.empty()) return;
    const SceneSampler scene(level);
    for (const auto& o : objects) {
        Random rng(static_cast<std::uint64_t>(level * 7000 + o.index * 31));
        const Box b = boxOf(o);
        CoverCheck check(o, b, cairo_get_target(cr));
        std::vector<HiddenObject> others;
        for (const auto& other : objects)
            if (other.index != o.index) others.push_back(other);
        const double size = std::clamp(0.55 * o.height, 26.0, 56.0);
        const bool left = o.index % 2 == 1;
        // Outdoors every other object sinks into a heap of snow; the rest get a thing in front
        // of one corner. A second thing at the other corner may add a little more.
        if (outdoorSnow(level) && !left)
            coverWithSnow(cr, check, b, 0.3, others, scene);
        else
            coverWithThing(cr, check, pickDecoy(rng, kinds, size), b, left, 0.25, others, scene);
        coverWithThing(cr, check, pickDecoy(rng, kinds, 0.8 * size), b, !left, 0.36, others, scene);
    }
}

} // namespace assetgen

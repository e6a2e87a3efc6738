#include "Objects.h"

#include "Canvas.h"
#include "Hiding.h"
#include "ObjectKinds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <stdexcept>

namespace assetgen {

namespace {

using Draw = void (*)(cairo_t*, const kinds::Paint&);

struct Kind {
    const char* name;
    double aspect;
    Draw draw;
    std::optional<std::uint32_t> colour; ///< the thing's own colour, when it has one
};

const std::array<Kind, 55>& registry() {
    using namespace kinds;
    static const std::array<Kind, 55> all{{
        {"bell", 0.9, bell, 0xe8b430},
        {"candy_cane", 0.55, candyCane, 0xd8202c},
        {"mitten", 0.75, mitten, {}},
        {"gingerbread", 0.85, gingerbread, {}},
        {"lantern", 0.6, lantern, {}},
        {"teddy", 0.9, teddy, {}},
        {"stocking", 0.75, stocking, 0xc8202c},
        {"key", 1.9, key, 0xe0b040},
        {"mug", 1.15, mug, {}},
        {"gift", 1.0, gift, {}},
        {"bauble", 0.85, bauble, {}},
        {"star", 1.0, star, 0xffc82a},
        {"snowman", 0.7, snowman, {}},
        {"pinecone", 0.7, pinecone, 0x3d8a3a},
        {"holly", 1.2, holly, 0x2f8a3a},
        {"candle", 0.45, candle, {}},
        {"wreath", 1.0, wreath, 0x2e7d32},
        {"snowflake", 1.0, snowflake, 0x9fd3ff},
        {"drum", 1.05, drum, {}},
        {"train", 1.4, train, {}},
        {"santa_hat", 1.15, santaHat, 0xd8202c},
        {"cookie", 1.0, cookie, {}},
        {"clock", 0.85, clock, {}},
        {"heart", 1.1, heart, 0xd8323c},
        {"skate", 1.2, skate, {}},
        {"sled", 1.5, sled, 0xb5492a},
        {"bow", 1.4, bow, {}},
        {"acorn", 0.8, acorn, {}},
        {"tree", 0.8, tree, 0x2e8b3a},
        {"umbrella", 1.0, umbrella, {}},
        {"lollipop", 0.5, lollipop, {}},
        {"cupcake", 0.9, cupcake, {}},
        {"duck", 1.1, duck, 0xffd23a},
        {"crown", 1.3, crown, 0xf0c030},
        {"glasses", 2.0, glasses, {}},
        {"book", 1.2, book, {}},
        {"apple", 0.95, apple, 0xd8282c},
        {"boot", 0.85, boot, 0x7a3a22},
        {"mushroom", 1.0, mushroom, 0xd8282c},
        {"note", 0.75, note, {}},
        {"scissors", 1.3, scissors, {}},
        {"spool", 0.9, spool, {}},
        {"horseshoe", 0.9, horseshoe, 0xa8aeb8},
        {"teapot", 1.1, teapot, {}},
        {"pear", 0.84, pear, 0xb8c040},
        {"fish", 1.3, fish, {}},
        {"bird", 0.9, bird, 0xd84a2a},
        {"kite", 0.8, kite, {}},
        {"feather", 0.5, feather, {}},
        {"hourglass", 0.7, hourglass, {}},
        {"carrot", 1.5, carrot, 0xf07a24},
        {"cherries", 1.1, cherries, 0xc8202c},
        {"pencil", 2.0, pencil, {}},
        {"shell", 1.2, shell, 0xf0b8a0},
        {"basket", 1.2, basket, {}},
    }};
    return all;
}

const Kind* find(const std::string& name) {
    for (const Kind& k : registry())
        if (name == k.name) return &k;
    return nullptr;
}

// Festive colours the objects without a colour of their own are painted in; each level walks
// through them differently so neighbours rarely match.
constexpr std::array<std::uint32_t, 8> kPalette{0xd8283a, 0x2f9a4a, 0xe8b030, 0x3a6fd8,
                                                0x8a4ad0, 0xf07a24, 0x1ea0a0, 0xe86aa8};

void colours(const HiddenObject& o, const Kind& k, Rgb& main, Rgb& accent) {
    const std::size_t m = static_cast<std::size_t>(o.level * 3 + o.index * 5) % kPalette.size();
    std::size_t a = static_cast<std::size_t>(o.level + o.index * 3 + 2) % kPalette.size();
    if (a == m) a = (a + 3) % kPalette.size();
    main = hex(k.colour.value_or(kPalette[m]));
    accent = hex(kPalette[a]);
}

// The kind drawn into (x, y, w, h): its colours pulled towards the scene, then washed over
// with the scene's light at the top and its shade at the bottom, inside the drawing only.
void drawTinted(cairo_t* cr, const Kind& k, double x, double y, double w, double h, Rgb main,
                Rgb accent, const Tint& tint) {
    kinds::Paint p;
    p.w = 100 * k.aspect;
    p.main = mix(main, tint.scene, tint.amount);
    p.accent = mix(accent, tint.scene, tint.amount);
    // The group is as large as the clip: keep it to the drawing, so that many small things on
    // a big picture stay cheap.
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, x - 4, y - 4, w + 8, h + 8);
    cairo_clip(cr);
    cairo_push_group(cr);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, w / p.w, h / 100.0);
    k.draw(cr, p);
    cairo_restore(cr);
    if (tint.amount > 0) {
        cairo_pattern_t* wash = cairo_pattern_create_linear(0, y, 0, y + h);
        const Rgb light = lighter(tint.scene, 0.3), shade = darker(tint.scene, 0.45);
        cairo_pattern_add_color_stop_rgba(wash, 0, light.r, light.g, light.b, 0.6 * tint.amount);
        cairo_pattern_add_color_stop_rgba(wash, 1, shade.r, shade.g, shade.b, 1.1 * tint.amount);
        cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
        cairo_set_source(cr, wash);
        cairo_rectangle(cr, x, y, w, h);
        cairo_fill(cr);
        cairo_pattern_destroy(wash);
    }
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    cairo_restore(cr);
}

int listTopMargin(const HiddenObject& o) {
    // Find-list rows by entry, in design y; the panel band starts at 680. An entry is centred
    // on its row at its list scale, so a tall picture in the top row would reach into the
    // band: its drawing then leaves the top of the picture empty.
    constexpr double kRows[] = {252, 358, 458, 562, 660, 252, 358, 458, 562, 660};
    constexpr double kBand = 680;
    if (o.index < 1 || o.index > 10 || o.listScale <= 0) return 0;
    const double above = (kBand - kRows[o.index - 1]) / o.listScale; // picture rows allowed
    const double margin = o.height / 2.0 - above;
    return margin > 0 ? static_cast<int>(std::ceil(margin)) + 2 : 0;
}

} // namespace

double kindAspect(const std::string& kind) {
    const Kind* k = find(kind);
    return k ? k->aspect : 0.0;
}

std::vector<std::string> kindNames() {
    std::vector<std::string> names;
    for (const Kind& k : registry())
        names.emplace_back(k.name);
    return names;
}

bool drawKind(cairo_t* cr, const std::string& kind, double x, double y, double w, double h,
              Rgb main, Rgb accent, const Tint& tint) {
    const Kind* k = find(kind);
    if (!k) return false;
    drawTinted(cr, *k, x, y, w, h, main, accent, tint);
    return true;
}

void objectColours(const HiddenObject& o, Rgb& main, Rgb& accent) {
    if (const Kind* k = find(o.kind)) colours(o, *k, main, accent);
}

void drawObjectPicture(const HiddenObject& o, const Picture& pic, const Tint& tint) {
    const Kind* k = find(o.kind);
    if (!k) throw std::runtime_error(o.fileName() + ": unknown kind '" + o.kind + "'");
    Rgb main, accent;
    colours(o, *k, main, accent);
    // The kind draws in a (100 x aspect) by 100 box, stretched over the picture with a pixel
    // of margin so the outline is never cut; a top-row list entry keeps its proportions in
    // the part below its margin, standing on the picture's floor.
    const double w = 100 * k->aspect;
    const int top = listTopMargin(o);
    if (top == 0) {
        drawTinted(pic.cr(), *k, 1, 1, o.width - 2, o.height - 2, main, accent, tint);
        return;
    }
    const double s = std::min((o.width - 2) / w, (o.height - 2 - top) / 100.0);
    drawTinted(pic.cr(), *k, (o.width - w * s) / 2, o.height - 1 - 100 * s, w * s, 100 * s, main,
               accent, tint);
}

void generateObjects(const Context& ctx) {
    for (int level = 1; level <= 10; ++level) {
        const SceneSampler scene(level);
        for (const HiddenObject& o : ctx.level(level)) {
            Picture pic(o.width, o.height);
            drawObjectPicture(o, pic, hidingTint(o, scene));
            ctx.save(pic, o.fileName());
        }
    }
}

} // namespace assetgen

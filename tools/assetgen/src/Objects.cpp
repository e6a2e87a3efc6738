#include "Objects.h"

#include "Canvas.h"
#include "ObjectKinds.h"

#include <array>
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

const std::array<Kind, 40>& registry() {
    using namespace kinds;
    static const std::array<Kind, 40> all{{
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

kinds::Paint paintFor(const HiddenObject& o, const Kind& k) {
    kinds::Paint p;
    p.w = 100 * k.aspect;
    const std::size_t m = static_cast<std::size_t>(o.level * 3 + o.index * 5) % kPalette.size();
    std::size_t a = static_cast<std::size_t>(o.level + o.index * 3 + 2) % kPalette.size();
    if (a == m) a = (a + 3) % kPalette.size();
    p.main = hex(k.colour.value_or(kPalette[m]));
    p.accent = hex(kPalette[a]);
    return p;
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

void generateObjects(const Context& ctx) {
    for (const HiddenObject& o : ctx.objects) {
        const Kind* k = find(o.kind);
        if (!k) throw std::runtime_error(o.fileName() + ": unknown kind '" + o.kind + "'");
        Picture pic(o.width, o.height);
        cairo_t* cr = pic.cr();
        // The kind draws in a (100 x aspect) by 100 box; stretch it over the picture, keeping
        // a pixel of margin so the outline is never cut.
        const double w = 100 * k->aspect;
        cairo_translate(cr, 1, 1);
        cairo_scale(cr, (o.width - 2) / w, (o.height - 2) / 100.0);
        k->draw(cr, paintFor(o, *k));
        ctx.save(pic, o.fileName());
    }
}

} // namespace assetgen

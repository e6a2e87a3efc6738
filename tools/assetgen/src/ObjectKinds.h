#pragma once
/// The drawers of the hidden-object kinds. Each draws one thing filling a box of
/// `p.w` x 100 units (p.w = 100 x the kind's aspect), origin top left, y down.

#include "Canvas.h"

namespace assetgen::kinds {

/// Colours of one object: a main colour and an accent, picked per level.
struct Paint {
    double w = 100;
    Rgb main, accent;
};

/// The outline colour every object shares: dark brown reads well on every scene.
inline Rgb ink() {
    return hex(0x3a2418);
}
inline constexpr double kLine = 3.2;

#define YF_KIND(name) void name(cairo_t* cr, const Paint& p);
YF_KIND(bell)
YF_KIND(candyCane)
YF_KIND(mitten)
YF_KIND(gingerbread)
YF_KIND(lantern) YF_KIND(teddy) YF_KIND(stocking) YF_KIND(key) YF_KIND(mug) YF_KIND(gift)
    YF_KIND(bauble) YF_KIND(star) YF_KIND(snowman) YF_KIND(pinecone) YF_KIND(holly) YF_KIND(candle)
        YF_KIND(wreath) YF_KIND(snowflake) YF_KIND(drum) YF_KIND(train) YF_KIND(santaHat)
            YF_KIND(cookie) YF_KIND(clock) YF_KIND(heart) YF_KIND(skate) YF_KIND(sled) YF_KIND(bow)
                YF_KIND(acorn) YF_KIND(tree) YF_KIND(umbrella) YF_KIND(lollipop) YF_KIND(cupcake)
                    YF_KIND(duck) YF_KIND(crown) YF_KIND(glasses) YF_KIND(book) YF_KIND(apple)
                        YF_KIND(boot) YF_KIND(mushroom) YF_KIND(note) YF_KIND(scissors)
                            YF_KIND(spool) YF_KIND(horseshoe) YF_KIND(teapot) YF_KIND(pear)
                                YF_KIND(fish) YF_KIND(bird) YF_KIND(kite) YF_KIND(feather)
                                    YF_KIND(hourglass) YF_KIND(carrot) YF_KIND(cherries)
                                        YF_KIND(pencil) YF_KIND(shell) YF_KIND(basket)
#undef YF_KIND

} // namespace assetgen::kinds

// Fitting the visible area into windows of other shapes, and mapping points back and forth.
#include "sleigh/kit/Letterbox.h"

#include <gtest/gtest.h>

using sleigh::Size;
using sleigh::Vec2;
using sleigh::kit::Letterbox;

namespace {

struct FitCase {
    const char* what;
    int w, h;
    float scale, offsetX, offsetY;
};

TEST(Letterbox, FitsTheVisibleAreaCentredWithBars) {
    // The expected scale is the smaller of w / 1024 and h / 768, and half of what is left over
    // goes before the picture. For 512 x 768 that is min(0.5, 1) = 0.5, a picture 384 high and an
    // offset of (768 - 384) / 2 = 192. With no output the scale is 1, not 0.
    const FitCase cases[] = {
        {"same size", 1024, 768, 1.0f, 0, 0},
        {"twice as large", 2048, 1536, 2.0f, 0, 0},
        {"wider: bars left and right", 1280, 768, 1.0f, 128, 0},
        {"taller: bars above and below", 1024, 1024, 1.0f, 0, 128},
        {"half width: scaled down, bars above and below", 512, 768, 0.5f, 0, 192},
        {"odd leftover rounds down", 1025, 768, 1.0f, 0, 0},
        {"no output yet", 0, 0, 1.0f, 0, 0},
    };
    for (const FitCase& c : cases) {
        const Letterbox box = Letterbox::fit({1024, 768}, {}, c.w, c.h);
        EXPECT_FLOAT_EQ(box.scale, c.scale) << c.what;
        EXPECT_FLOAT_EQ(box.offsetX, c.offsetX) << c.what;
        EXPECT_FLOAT_EQ(box.offsetY, c.offsetY) << c.what;
    }
}

TEST(Letterbox, WorldYIsUpAndPixelYIsDown) {
    const Letterbox box =
        Letterbox::fit({1024, 768}, {}, 1280, 1536); // scale 1.25, bars above/below
    ASSERT_FLOAT_EQ(box.scale, 1.25f);
    const Vec2 bottomLeft = box.worldToPixel({0, 0});
    EXPECT_FLOAT_EQ(bottomLeft.x, 0.0f);
    // The picture is 768 * 1.25 = 960 high in 1536, so the bars are 288 each: world y 0 lands on
    // pixel 1248 and world y 768 on 288.
    EXPECT_FLOAT_EQ(bottomLeft.y, box.offsetY + 768 * 1.25f);
    const Vec2 topRight = box.worldToPixel({1024, 768});
    EXPECT_FLOAT_EQ(topRight.x, 1280.0f);
    EXPECT_FLOAT_EQ(topRight.y, box.offsetY);
}

TEST(Letterbox, PixelToWorldUndoesWorldToPixel) {
    for (const Vec2 origin : {Vec2{0, 0}, Vec2{-12, 40}}) {
        const Letterbox box = Letterbox::fit({1024, 768}, origin, 900, 1200);
        for (const Vec2 p : {Vec2{0, 0}, Vec2{512, 384}, Vec2{1000, 10}}) {
            // The points are offsets from the origin, so they stay inside the visible area when it
            // is moved.
            const Vec2 world{origin.x + p.x, origin.y + p.y};
            const Vec2 back = box.pixelToWorld(box.worldToPixel(world));
            EXPECT_NEAR(back.x, world.x, 1e-3);
            EXPECT_NEAR(back.y, world.y, 1e-3);
        }
    }
}

TEST(Letterbox, BarsAreOutsideAndPointsClampOntoTheArea) {
    const Letterbox box = Letterbox::fit({1024, 768}, {}, 1024, 1024); // bars 128 high
    EXPECT_FALSE(box.containsPixel({500, 100}));
    // Both edges count as inside: 128 and 128 + 768 = 896.
    EXPECT_TRUE(box.containsPixel({500, 128}));
    EXPECT_TRUE(box.containsPixel({500, 896}));
    EXPECT_FALSE(box.containsPixel({500, 900}));
    // At scale 1 the pixel is world (-50, 896 - 1000 = -104), left of and below the area, so both
    // coordinates clamp to 0.
    const Vec2 clamped = box.clampWorld(box.pixelToWorld({-50, 1000}));
    EXPECT_FLOAT_EQ(clamped.x, 0.0f);
    EXPECT_FLOAT_EQ(clamped.y, 0.0f);
}

} // namespace

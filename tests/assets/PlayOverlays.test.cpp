// The pictures drawn over a level keep out of one another's way where the game places them:
// the extra layer leaves the find-list strip to the list, the list entries stay below the
// panel band, the panel's sound and pause buttons show shapes that do not touch, and the
// level-complete popup holds its stars and the panel its score text.
#include "AssetFiles.h"
#include "Fonts.h"
#include "Layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using namespace assettest;

constexpr double kPanelBand = 680; // design y where the panel band begins
constexpr int kRows[] = {252, 358, 458, 562, 660, 252, 358, 458, 562, 660};

// Top of the hint button (45, 160) at its largest, 1.3 times its picture, in design points.
double hintTop() {
    const Image bulb = loadImage(packaged() / "hint_bulb.png");
    return bulb ? 160 + bulb.height() * 1.3 / 2 : 0;
}

TEST(PlayOverlays, ExtraLayersLeaveTheFindListStripClear) {
    const double top = hintTop();
    ASSERT_GT(top, 160) << "hint_bulb.png is missing";
    for (const auto& [level, name] : kExtraLayers) {
        const Image layer = loadImage(packaged() / name);
        ASSERT_TRUE(layer) << name;
        long covered = 0;
        for (int row = static_cast<int>(768 - kPanelBand); row < 768 - top; ++row)
            for (int x = 0; x < 100; ++x)
                covered += layer.alpha(x, row) > 0;
        EXPECT_EQ(covered, 0) << name << " (level " << level << ") draws " << covered
                              << " pixels into the find-list strip";
    }
}

TEST(PlayOverlays, FindListPicturesStayBelowThePanelBand) {
    const auto objects = assetgen::readLayout(sources() / "objects.txt");
    ASSERT_EQ(objects.size(), 100u);
    for (const auto& o : objects) {
        const Image img = loadImage(packaged() / o.fileName());
        ASSERT_TRUE(img) << o.fileName();
        // The entry is centred on its slot and scaled by its list scale on both axes.
        const double top = kRows[o.index - 1] + img.height() * o.listScale / 2;
        int firstRow = img.height();
        for (int y = 0; y < img.height() && firstRow == img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.alpha(x, y) > 0) {
                    firstRow = y;
                    break;
                }
        const double drawnTop = top - firstRow * o.listScale;
        EXPECT_LE(drawnTop, kPanelBand + 0.5)
            << o.fileName() << " in the find list reaches y " << drawnTop;
    }
}

// Every pixel of a picture placed at a design point, as (design x, design y, alpha).
template <class F> void eachPixel(const Image& img, double cx, double cy, F fn) {
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            fn(cx - img.width() / 2.0 + x + 0.5, cy + img.height() / 2.0 - y - 0.5,
               img.alpha(x, y));
}

TEST(PlayOverlays, SoundAndPauseButtonsShowShapesThatDoNotTouch) {
    const Image pause = loadImage(packaged() / "pause_btn.png");
    ASSERT_TRUE(pause);
    for (const char* name : {"sound_btn.png", "mute_btn.png"}) {
        const Image sound = loadImage(packaged() / name);
        ASSERT_TRUE(sound) << name;
        long shared = 0, soundShown = 0;
        eachPixel(sound, 872, 730, [&](double x, double y, int a) {
            if (a == 0) return;
            ++soundShown;
            const int px = static_cast<int>(std::floor(x - (850 - pause.width() / 2.0)));
            const int py = static_cast<int>(std::floor((710 + pause.height() / 2.0) - y));
            shared += pause.alpha(px, py) > 0;
        });
        EXPECT_EQ(shared, 0) << name << " and pause_btn.png overlap in " << shared << " pixels";
        EXPECT_GT(soundShown, 400) << name << " shows too small a button";
    }
    long pauseShown = 0;
    eachPixel(pause, 850, 710, [&](double, double, int a) { pauseShown += a > 0; });
    EXPECT_GT(pauseShown, 400) << "pause_btn.png shows too small a button";
    // The point a player taps below-left of the speaker is on the speaker, not on pause.
    const Image sound = loadImage(packaged() / "sound_btn.png");
    EXPECT_GT(sound.alpha(21 + (868 - 872), 21 - (726 - 730)), 128);
    EXPECT_EQ(pause.alpha(21 + (868 - 850), 21 - (726 - 710)), 0);
}

TEST(PlayOverlays, LevelCompleteStarsSitInsideTheirShelf) {
    const Image popup = loadImage(packaged() / "lavel_complat_screen.png");
    const Image star = loadImage(packaged() / "lvlcmp_star_1.png");
    ASSERT_TRUE(popup && star);
    // The shelf's own colour, read between the first two stars.
    const Image::Pixel shelf = popup.pixel(492, 768 - 300);
    for (double cx : {445.0, 540.0, 635.0}) {
        long outside = 0;
        eachPixel(star, cx, 260, [&](double x, double y, int a) {
            if (a < 128) return;
            // Two pixels further out than the star: the shelf must reach past its tips.
            for (auto [dx, dy] : {std::pair{-2, 0}, {2, 0}, {0, -2}, {0, 2}}) {
                const Image::Pixel p =
                    popup.pixel(static_cast<int>(x) + dx, static_cast<int>(768 - y) + dy);
                const int d =
                    std::abs(p.r - shelf.r) + std::abs(p.g - shelf.g) + std::abs(p.b - shelf.b);
                outside += d > 60;
            }
        });
        EXPECT_EQ(outside, 0) << "the star at x " << cx << " sticks out of its shelf";
    }
}

TEST(PlayOverlays, FullScoreTextFitsTheScoreBox) {
    const Image panel = loadImage(packaged() / "panal_img.png");
    ASSERT_TRUE(panel);
    const assetgen::FontBook fonts(sources() / "fonts.txt");
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 4);
    cairo_t* cr = cairo_create(s);
    const assetgen::TextStyle style{fonts.display(), 35};
    const double w = assetgen::textWidth(cr, "100 /100", style);
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    // The score label is centred on (69, 731). The box is the dark inset on the panel: walk
    // out from the label's centre along its row to the inset's gold rim.
    const int row = 768 - 731;
    auto rim = [&](int from, int step) {
        for (int x = from; x >= 0 && x < 1024; x += step) {
            const Image::Pixel p = panel.pixel(x, row);
            if (p.r > 200 && p.g > 170) return x;
        }
        return step < 0 ? -1 : 1024;
    };
    const int left = rim(69, -1), right = rim(69, 1);
    EXPECT_LT(left + 2, 69 - w / 2) << "\"100 /100\" (" << w << " wide) runs past the left edge";
    EXPECT_GT(right - 2, 69 + w / 2) << "\"100 /100\" (" << w << " wide) runs past the right edge";
}

} // namespace

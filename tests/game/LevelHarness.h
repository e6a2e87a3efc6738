#pragma once
/// Helpers shared by the level scene's scenario tests: start a level, find safe tap points,
/// find objects, and look at the level's children.

#include "Harness.h"
#include "level/All_Phase.h"
#include "panel/Coman_Panal.h"
#include "platform/ads/Ads.h"
#include "state/GameState.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace level_test {

using sleigh::Size;
using sleigh::Vec2;

/// The design size and one wider, shorter screen: scale factors 1.25 and 0.9375.
inline const Size kSizes[] = {{1024, 768}, {1280, 720}};

inline std::string sizeName(const ::testing::TestParamInfo<Size>& info) {
    return std::to_string(static_cast<int>(info.param.width)) + "x" +
           std::to_string(static_cast<int>(info.param.height));
}

/// Fresh process globals and ad record, then a new scene of `level` running on the stage.
inline All_Phase* startLevel(Harness& h, int level) {
    state::resetToProcessStart();
    Ads::clearRequests();
    Get_Level_No = level;
    sleigh::Stage::instance().resume();
    sleigh::Stage::instance().runWithScene(All_Phase::createScene());
    h.frames(1);
    return h.find<All_Phase>();
}

/// Same as startLevel but keeps the globals (a second visit in the same run).
inline All_Phase* enterLevelAgain(Harness& h, int level) {
    Get_Level_No = level;
    sleigh::Stage::instance().runWithScene(All_Phase::createScene());
    h.frames(1);
    return h.find<All_Phase>();
}

/// True when the tap rule ignores p (find-list strip, right edge, panel band).
inline bool ignoredArea(const All_Phase& lvl, Vec2 p) {
    return (p.x <= 100 * lvl.scaleX && p.y >= 171 * lvl.scaleY) || p.x >= 1024 * lvl.scaleX ||
           p.y >= 680 * lvl.scaleY || p.x < 0 || p.y < 0;
}

/// A point inside object k's box that lies in no other unfound object's box, off the hint
/// button and outside the ignored areas, or nothing when the layout has none.
inline std::optional<Vec2> clearPoint(const All_Phase& lvl, int k) {
    const sleigh::Rect box = lvl.hidden_objects[k]->getBoundingBox();
    constexpr int kSteps = 12;
    for (int iy = 1; iy < kSteps; ++iy) {
        for (int ix = 1; ix < kSteps; ++ix) {
            const Vec2 p{box.minX() + box.size.width * static_cast<float>(ix) / kSteps,
                         box.minY() + box.size.height * static_cast<float>(iy) / kSteps};
            if (ignoredArea(lvl, p)) continue;
            if (lvl.hint_bulb->getBoundingBox().containsPoint(p)) continue;
            bool alone = true;
            for (int j = 1; j <= 10 && alone; ++j) {
                if (j == k || lvl.found_mark[j] == 123) continue;
                if (lvl.hidden_objects[j]->getBoundingBox().containsPoint(p)) alone = false;
            }
            if (alone) return p;
        }
    }
    return std::nullopt;
}

/// A point that hits no object, no button and no ignored area (a plain miss).
inline Vec2 missPoint(const All_Phase& lvl) {
    for (float y = 20; y < 660; y += 20) {
        for (float x = 120; x < 1000; x += 20) {
            const Vec2 p{x * lvl.scaleX, y * lvl.scaleY};
            bool free = !lvl.hint_bulb->getBoundingBox().containsPoint(p);
            for (int j = 1; j <= 10 && free; ++j) {
                if (lvl.hidden_objects[j] &&
                    lvl.hidden_objects[j]->getBoundingBox().containsPoint(p)) {
                    free = false;
                }
            }
            if (free) return p;
        }
    }
    ADD_FAILURE() << "no free point for a miss";
    return {};
}

/// Taps object k at a point where it is the only unfound object.
inline void tapObject(Harness& h, const All_Phase& lvl, int k) {
    const std::optional<Vec2> p = clearPoint(lvl, k);
    ASSERT_TRUE(p.has_value()) << "object " << k << " has no point of its own";
    h.tap(*p);
}

/// Finds objects 1..10 in slot order, waiting `gap` seconds after each.
inline void findAll(Harness& h, const All_Phase& lvl, double gap) {
    for (int k = 1; k <= 10; ++k) {
        tapObject(h, lvl, k);
        h.seconds(gap);
    }
}

/// The screen centre of the pause button.
inline Vec2 pauseButton(const All_Phase& lvl) {
    return {850 * lvl.scaleX, 710 * lvl.scaleY};
}

/// The hint button's centre.
inline Vec2 hintButton(const All_Phase& lvl) {
    return lvl.hint_bulb->getPosition();
}

/// Particle systems that are direct children of the level at z-order `z`.
inline std::vector<sleigh::ParticleSystem*> particlesAt(const All_Phase& lvl, int z) {
    std::vector<sleigh::ParticleSystem*> out;
    for (sleigh::Node* n : lvl.getChildren()) {
        auto* p = dynamic_cast<sleigh::ParticleSystem*>(n);
        if (p && n->getLocalZOrder() == z) out.push_back(p);
    }
    return out;
}

/// World position of the centre of a node (a menu item, a button).
inline Vec2 centreOf(const sleigh::Node* node) {
    const Size s = node->getContentSize();
    return node->convertToWorldSpace({s.width * 0.5f, s.height * 0.5f});
}

inline void expectNear(Vec2 a, Vec2 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 0.5f) << what;
    EXPECT_NEAR(a.y, b.y, 0.5f) << what;
}

} // namespace level_test

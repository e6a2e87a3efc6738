#include "app/Autoplay.h"

#include "level/All_Phase.h"
#include "panel/Coman_Panal.h"
#include "screens/MainScreen.h"
#include "screens/level_screen.h"
#include "state/GameState.h"

#include <sleigh/sleigh.h>

#include <algorithm>
#include <cmath>

namespace app {
namespace {

constexpr int kLevels = 10;
constexpr int kObjects = 10;

/// Where a node's anchor point is on screen.
sleigh::Vec2 worldPosition(const sleigh::Node& node) {
    const sleigh::Node* parent = node.getParent();
    return parent ? parent->convertToWorldSpace(node.getPosition()) : node.getPosition();
}

/// A node's bounding box in world points (the axis-aligned hull of its corners).
sleigh::Rect worldBox(const sleigh::Node& node) {
    sleigh::Rect box = node.getBoundingBox();
    const sleigh::Node* parent = node.getParent();
    if (!parent) return box;
    sleigh::Vec2 a = parent->convertToWorldSpace(box.origin);
    sleigh::Vec2 b = parent->convertToWorldSpace({box.maxX(), box.maxY()});
    sleigh::Vec2 lo{std::min(a.x, b.x), std::min(a.y, b.y)};
    sleigh::Vec2 hi{std::max(a.x, b.x), std::max(a.y, b.y)};
    return {lo, {hi.x - lo.x, hi.y - lo.y}};
}

bool inside(const sleigh::Rect& r, sleigh::Vec2 p) {
    return r.containsPoint(p);
}

/// The first layer of the running scene that is a `T`, or null.
template <class T> const T* screenOf(const sleigh::Scene* scene) {
    if (!scene) return nullptr;
    for (sleigh::Node* child : scene->getChildren()) {
        if (auto* t = dynamic_cast<const T*>(child)) return t;
    }
    return nullptr;
}

/// The level's next object in an order the tap rule counts: the lowest unfound one among
/// 1..5 and the freed ones among 6..10; 0 when none is left.
int nextObject(const All_Phase& level) {
    for (int k = 1; k <= kObjects; ++k) {
        if (!level.hidden_objects[k] || level.found_mark[k] != 0) continue;
        if (k > 5 && !level.slot_freed[k - 5]) continue;
        return k;
    }
    return 0;
}

/// True where the tap rule would look for objects: not the find-list strip, not the panel
/// band, not the hint button, not the pause button, and a little inside the screen.
bool inPlayArea(const All_Phase& level, sleigh::Vec2 p) {
    sleigh::Size visible = sleigh::Stage::instance().getVisibleSize();
    const float margin = 2.0f;
    if (p.x < margin || p.y < margin || p.x > visible.width - margin ||
        p.y > visible.height - margin) {
        return false;
    }
    // The strip's lower edge is 171 points, or 171 design points on a scaled screen: stay
    // clear of both.
    float stripBottom = std::min(171.0f, 171.0f * level.scaleY) - margin;
    if (p.x <= 100.0f * level.scaleX + margin && p.y >= stripBottom) return false;
    if (p.y >= 680.0f * level.scaleY - margin) return false;
    if (level.hint_bulb && inside(worldBox(*level.hint_bulb), p)) return false;
    if (level.pause_item && inside(worldBox(*level.pause_item), p)) return false;
    return true;
}

} // namespace

std::optional<sleigh::Vec2> pickTapPoint(const sleigh::Rect& target,
                                         const std::vector<sleigh::Rect>& avoid,
                                         const std::function<bool(sleigh::Vec2)>& allowed) {
    constexpr int kSteps = 9;
    sleigh::Vec2 centre{target.origin.x + target.size.width / 2,
                        target.origin.y + target.size.height / 2};
    std::optional<sleigh::Vec2> best;
    std::optional<sleigh::Vec2> fallback;
    float bestDistance = 0.0f;
    float fallbackDistance = 0.0f;
    // Sample the inner 80 % of the box, so that rounding never puts the point on its edge.
    for (int i = 0; i < kSteps; ++i) {
        for (int j = 0; j < kSteps; ++j) {
            float fx = 0.1f + 0.8f * static_cast<float>(i) / (kSteps - 1);
            float fy = 0.1f + 0.8f * static_cast<float>(j) / (kSteps - 1);
            sleigh::Vec2 p{target.origin.x + fx * target.size.width,
                           target.origin.y + fy * target.size.height};
            if (!allowed(p)) continue;
            float d = std::hypot(p.x - centre.x, p.y - centre.y);
            bool blocked = std::any_of(avoid.begin(), avoid.end(),
                                       [&](const sleigh::Rect& r) { return inside(r, p); });
            if (!blocked && (!best || d < bestDistance)) {
                best = p;
                bestDistance = d;
            }
            if (!fallback || d < fallbackDistance) {
                fallback = p;
                fallbackDistance = d;
            }
        }
    }
    return best ? best : fallback;
}

void Autoplayer::fail(const std::string& why) {
    if (problem_.empty()) problem_ = why;
}

bool Autoplayer::noteScreen(const void* screen, double now) {
    if (screen == screen_ && !sawTransition_) return false;
    screen_ = screen;
    sawTransition_ = false;
    screenSince_ = now;
    lastProgress_ = now;
    return true;
}

std::optional<sleigh::Vec2> Autoplayer::next(double now) {
    now_ = now;
    if (finished_ || failed()) return std::nullopt;
    // A player may join a game in progress: its stall clock starts when it first looks.
    if (!started_) {
        started_ = true;
        lastProgress_ = now;
    }
    auto& stage = sleigh::Stage::instance();
    // A hidden app is waiting, not stuck; and it would not get the taps anyway.
    if (!stage.isAnimating()) {
        lastProgress_ = now;
        return std::nullopt;
    }
    if (now - lastProgress_ > kStallLimit) {
        fail(sleigh::format("autoplay: no progress for %.0f s of game time (at %.1f s)",
                            kStallLimit, now));
        return std::nullopt;
    }
    // Nothing is tapped while a transition runs (touches would be dropped) or a new scene is
    // about to replace the running one.
    if (stage.isInTransition() || stage.hasPendingScene()) {
        sawTransition_ = true;
        return std::nullopt;
    }
    const sleigh::Scene* scene = stage.getRunningScene();

    std::optional<sleigh::Vec2> tap;
    if (const auto* level = screenOf<All_Phase>(scene)) {
        if (noteScreen(level, now)) {
            playingLevel_ = Get_Level_No;
            lastFoundCount_ = 0;
            completedHere_ = false;
            restartedHere_ = false;
        }
        tap = onLevel(*level);
    } else if (const auto* menu = screenOf<MainScreen>(scene)) {
        noteScreen(menu, now);
        if (goingHome_) {
            finished_ = true;
            return std::nullopt;
        }
        tap = onMainScreen(*menu);
    } else if (const auto* selection = screenOf<level_screen>(scene)) {
        noteScreen(selection, now);
        tap = onLevelSelection(*selection);
    } else {
        // The loading screen (or an empty scene): it moves on by itself.
        noteScreen(scene, now);
        return std::nullopt;
    }
    if (!tap || now - screenSince_ < kSettle || now - lastTap_ < kTapGap) return std::nullopt;
    lastTap_ = now;
    return tap;
}

std::optional<sleigh::Vec2> Autoplayer::onMainScreen(const MainScreen& menu) {
    if (!menu.play_btn) return std::nullopt;
    return worldPosition(*menu.play_btn);
}

std::optional<sleigh::Vec2> Autoplayer::onLevelSelection(const level_screen& selection) {
    int target = 1;
    for (int k = kLevels; k >= 1; --k) {
        const sleigh::Sprite* button = selection.levelButton(k);
        if (button && button->getOpacity() == 255) {
            target = k;
            break;
        }
    }
    int page = (target - 1) / 2;
    if (selection.page_no < page && selection.next_btn) {
        return now_ - lastTap_ < 1.0 ? std::nullopt
                                     : std::optional(worldPosition(*selection.next_btn));
    }
    if (selection.page_no > page && selection.previous_btn) {
        return now_ - lastTap_ < 1.0 ? std::nullopt
                                     : std::optional(worldPosition(*selection.previous_btn));
    }
    const sleigh::Sprite* button = selection.levelButton(target);
    // Wait until the page's slide has put the button in place.
    if (!button || button->getNumberOfRunningActions() > 0) return std::nullopt;
    sleigh::Vec2 p = worldPosition(*button);
    sleigh::Size visible = sleigh::Stage::instance().getVisibleSize();
    if (p.x < 0 || p.x > visible.width) return std::nullopt;
    return p;
}

std::optional<sleigh::Vec2> Autoplayer::onLevel(const All_Phase& level) {
    if (level.found_count != lastFoundCount_) {
        lastFoundCount_ = level.found_count;
        lastProgress_ = now_;
    }
    // Game over: restart the level, a few times at most.
    const Coman_Panal* panel = Coman_Panal_obj;
    if (panel && panel->game_over_menu && panel->restart_item) {
        if (!restartedHere_) {
            restartedHere_ = true;
            if (++restarts_ > kRestartLimit) {
                fail(sleigh::format("autoplay: level %d ended in game over %d times", playingLevel_,
                                    restarts_));
                return std::nullopt;
            }
        }
        return worldPosition(*panel->restart_item);
    }
    // The level-complete popup: on to the next level, or home after the last one.
    if (level.next_item && level.home_item && level.popup_shown == 1.0f) {
        if (!completedHere_) {
            completedHere_ = true;
            ++completed_;
            restarts_ = 0;
        }
        if (playingLevel_ >= kLevels) {
            goingHome_ = true;
            return worldPosition(*level.home_item);
        }
        return worldPosition(*level.next_item);
    }
    // A pause popup (the player never opens one, but a replay may have): resume.
    if (level.popup_shown == 1.0f && level.resume_item) return worldPosition(*level.resume_item);
    int k = nextObject(level);
    if (k == 0) return std::nullopt; // all found: the completion popup follows
    std::vector<sleigh::Rect> others;
    for (int j = 1; j <= kObjects; ++j) {
        if (j != k && level.hidden_objects[j] && level.found_mark[j] == 0) {
            others.push_back(worldBox(*level.hidden_objects[j]));
        }
    }
    return pickTapPoint(worldBox(*level.hidden_objects[k]), others,
                        [&](sleigh::Vec2 p) { return inPlayArea(level, p); });
}

} // namespace app

// The soak alternates calm stretches, where the built-in player does most of the tapping and
// the game gets through its levels, with storms of random taps and drags that lose levels and
// hammer the popups. The rules are checked after every frame, so a fault is reported at the
// frame it shows.

#include "GameSoak.h"

#include "Harness.h"
#include "TempDir.h"
#include "app/Autoplay.h"
#include "app/GameApplication.h"
#include "level/All_Phase.h"
#include "panel/Coman_Panal.h"
#include "platform/ads/Ads.h"
#include "screens/LoadingScreen.h"
#include "screens/MainScreen.h"
#include "screens/level_screen.h"
#include "state/GameState.h"

#include <cstdlib>
#include <random>
#include <string_view>

namespace soak {

namespace {

using sleigh::Vec2;

// Drives the game through the harness, one input or idle frame per turn, and stops at the first
// rule it finds broken. A turn of runGameSoak asks the autoplayer for a tap, lets one random draw
// choose between that tap, a random touch, a hide/show pair and a plain frame, then reads the log
// and checks the rules. readLog has to run before screenRules, because the score rule needs the
// misses logged in the same turn. The rule functions return an empty string when all is well,
// otherwise the reason, which becomes the report's violation.
constexpr sleigh::Size kVisible{1280, 720};
constexpr std::uint64_t kStretchFrames = 600; // 10 s of game time
constexpr std::uint64_t kStretchesPerStorm = 3;

bool startsWith(std::string_view line, std::string_view prefix) {
    return line.substr(0, prefix.size()) == prefix;
}

bool listens(const sleigh::Node* node) {
    return sleigh::Stage::instance().getEventDispatcher().hasListenerFor(node);
}

/// The rules of a level in play; empty when they hold.
std::string levelRules(const All_Phase& level, int levelMisses) {
    int found = 0;
    for (int k = 1; k <= 10; ++k) {
        // A mark is either 0 or 123, and 123 means found. Other values are refused first, so the
        // count compared below rests on clean marks.
        if (level.found_mark[k] != 0 && level.found_mark[k] != 123) return "a bad found mark";
        found += level.found_mark[k] == 123;
    }
    if (level.found_count != found) return "the found count differs from the objects found";
    for (int k = 1; k <= 5; ++k) {
        // Objects 1 to 5 are compared with a list slot, in both directions: a freed slot needs a
        // find, and a find must have freed its slot.
        if ((level.slot_freed[k] != 0) != (level.found_mark[k] == 123))
            return "a list slot freed without its find";
    }
    int marked = 0;
    for (int k = 1; k <= 10; ++k)
        marked += level.touched_object[k] == 1;
    if (marked > 1) return "more than one object marked as touched";

    const Coman_Panal* panel = Coman_Panal_obj;
    if (!panel) return {};
    // A set next_item is taken as the sign of a completed level. The first check catches a game
    // over that is still on its way, the second one whose popup already exists.
    if (level.next_item && panel->isGameOverPending()) return "level complete and game over";
    if (panel->game_over_menu && level.next_item) return "both result popups";
    // While the level runs, three finds and two misses must give 10 * 3 - 5 * 2 = 20. The score
    // may be negative: one miss and no find is -5.
    if (!level.next_item && Is_Level_Score != 10 * level.found_count - 5 * levelMisses)
        return "the score is not 10 per find minus 5 per miss";
    // Once the level is complete, the score is held against the store instead of the formula.
    if (level.next_item &&
        Is_Level_Score != sleigh::Stage::instance().getStore().getInt(state::kSetLevelScore))
        return "the completed level's score is not the stored one";

    return {};
}

/// The rules of a level shown with no transition running: its buttons answer and what it
/// has on its way still comes.
std::string levelAnswers(const All_Phase& level) {
    const Coman_Panal* panel = Coman_Panal_obj;
    if (!panel) return {};
    auto& stage = sleigh::Stage::instance();
    // From here on, whatever lies on top decides what has to answer. With the game-over popup
    // shown only its menu is checked, and the return skips the rules for the level under it.
    if (panel->isGameOverShown()) {
        if (!listens(panel->game_over_menu)) return "the game-over buttons do not answer";
        return {};
    }
    if (!listens(&level)) return "the level does not answer touches";
    if (level.popup_shown != 0.0f) {
        if (!listens(level.popup_menu)) return "the open popup's buttons do not answer";
        return {};
    }
    if (!listens(level.pause_menu)) return "the pause button does not answer";
    // A pause is legitimate under a popup, and both popup cases have returned by now, so a paused
    // stage here would leave the player stuck.
    if (stage.isPaused()) return "the level is frozen without a popup";
    // A pending flag alone does not bring the popup; the scheduled callback does. The flag without
    // its callback means a wait without end, and the completion check below works the same way.
    if (panel->isGameOverPending() && !panel->isScheduled("gameover"))
        return "a pending game over will never come";
    if (level.isCompletionScheduled() && !level.next_item && !level.isScheduled("level_Complite"))
        return "a scheduled completion will never come";
    // The countdown may rest once the level is finished, a game over is pending or the time is
    // used up. Otherwise its callback must be scheduled.
    if (!panel->isLevelFinished() && !panel->isGameOverPending() && panel->time_left > 0 &&
        !panel->isScheduled("Show_time"))
        return "the countdown stands still";
    return {};
}

/// The rules of the screen shown now; empty when they hold.
std::string screenRules(int levelMisses, std::set<std::string>& screens) {
    auto& stage = sleigh::Stage::instance();
    if (Get_Level_No < 0 || Get_Level_No > 10) return "the level number left 0..10";
    for (int level = 1; level <= 10; ++level) {
        const int hints = *state::hintCounter(level);
        if (hints < 0 || hints > 3) return "a hint counter left 0..3";
    }
    sleigh::Scene* scene = stage.getCurrentScene();
    if (!scene) return "no scene";
    // Listeners and the pause state are judged only when no transition runs and no scene waits to
    // be shown.
    const bool settled = !stage.isInTransition() && !stage.hasPendingScene();
    for (sleigh::Node* child : scene->getChildren()) {
        if (auto* level = dynamic_cast<All_Phase*>(child)) {
            screens.insert("level");
            if (std::string why = levelRules(*level, levelMisses); !why.empty()) return why;
            // The level's own state was checked above even in mid-transition; only the question
            // whether it answers waits for a settled stage.
            if (!settled) continue;
            if (std::string why = levelAnswers(*level); !why.empty()) return why;
            continue;
        }
        const bool screen = dynamic_cast<MainScreen*>(child) != nullptr ||
                            dynamic_cast<level_screen*>(child) != nullptr ||
                            dynamic_cast<LoadingScreen*>(child) != nullptr;
        // Other children of the scene carry no rules here and are passed over.
        if (!screen) continue;
        if (dynamic_cast<MainScreen*>(child)) screens.insert("menu");
        if (auto* selection = dynamic_cast<level_screen*>(child)) {
            screens.insert("selection");
            if (selection->page_no < 0 || selection->page_no > 4) return "a page outside 0..4";
        }
        if (dynamic_cast<LoadingScreen*>(child)) screens.insert("loading");
        if (settled && !listens(child)) return "the screen's buttons do not answer";
        if (settled && stage.isPaused()) return "a screen without popups is frozen";
    }
    return {};
}

/// A random point on the screen; one in twenty on its very edges and corners, where the
/// popups and the strips of the tap rule meet.
Vec2 randomPoint(std::mt19937& random) {
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // In this branch the two axes choose separately, with even odds, between a listed edge value
    // and any value. About a quarter of these points take both coordinates from the lists, for
    // example (1279, 0).
    if (unit(random) < 0.05f) {
        const float xs[] = {0.0f, 1.0f, 2.0f, kVisible.width - 1.0f};
        const float ys[] = {0.0f, 1.0f, 4.0f, kVisible.height - 1.0f};
        std::uniform_int_distribution<int> pick(0, 3);
        // A braced list is evaluated from left to right, so x draws before y and the sequence of
        // random numbers stays fixed for a seed. Plain function arguments would not promise that
        // order.
        return {unit(random) < 0.5f ? xs[pick(random)] : unit(random) * kVisible.width,
                unit(random) < 0.5f ? ys[pick(random)] : unit(random) * kVisible.height};
    }
    return {unit(random) * kVisible.width, unit(random) * kVisible.height};
}

/// Counts the game's log lines of the frame just run and empties the log.
void readLog(Harness& h, SoakReport& report, int& levelMisses) {
    for (const std::string& line : h.log()) {
        if (startsWith(line, "BackGround_method....")) {
            // This line starts the miss count again, so levelMisses covers the current level while
            // the report's totals keep growing.
            levelMisses = 0;
        } else if (startsWith(line, "Is_Level_1_Score_isNagative_Score=")) {
            ++levelMisses;
            ++report.misses;
        } else if (startsWith(line, "Is_Level_1_Score=")) {
            ++report.finds;
        } else if (line == "gameover....") {
            ++report.gameOvers;
        } else if (line == "level_Complite....") {
            ++report.completions;
        }
    }
    // Without emptying the log, the next turn would count the same lines again.
    h.clearLog();
}

} // namespace

SoakReport runGameSoak(std::uint32_t seed, std::uint64_t events,
                       const std::function<void(const SoakReport&)>& onProgress,
                       std::uint64_t every) {
    SoakReport report;
    // State left by an earlier run in the same process would otherwise leak into this one and make
    // it depend on more than its seed.
    state::resetToProcessStart();
    Ads::clearRequests();
    Harness h(kVisible);
    // A long probe can read a copy of the assets, so that a rebuild meanwhile cannot change
    // the run that its seed names.
    if (const char* assets = std::getenv("GAME_SOAK_ASSETS"); assets && *assets)
        sleigh::Stage::instance().setAssetRoot(assets);
    TempDir data;
    // The scratch folder is set before the launch below, so the game starts with no saved
    // progress.
    h.useDataDir(data.path());
    GameApplication app;
    app.applicationDidFinishLaunching();
    auto& stage = sleigh::Stage::instance();
    // The generator yields the same numbers everywhere, but the distributions are left to the
    // standard library, so a seed can be compared only between builds that use the same one.
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    app::Autoplayer player;
    int levelMisses = 0;
    // Lines logged during the launch belong to no turn and are dropped before counting starts.
    h.clearLog();

    while (report.events < events) {
        // With 600 frames to a stretch, frames 0 to 1199 are calm, 1200 to 1799 are a storm, and
        // 1800 begins the next calm.
        const bool storm =
            (report.frames / kStretchFrames) % kStretchesPerStorm == kStretchesPerStorm - 1;
        const float helps = storm ? 0.3f : 0.8f;
        const float taps = storm ? 0.6f : 0.01f;
        // The limits are cumulative, because a single draw is compared with them in turn. In a
        // storm, below 0.6 is a tap, from there to 0.65 a drag, to 0.6505 a hide, and the rest a
        // plain frame.
        const float drags = taps + (storm ? 0.05f : 0.002f);
        const float hides = drags + (storm ? 0.0005f : 0.0001f);
        const float dice = unit(random);
        const std::uint64_t before = report.events;
        // The player is asked on every turn, whatever the draw. In a calm stretch a draw of 0.8 or
        // more leaves its tap out and, being above the other limits too, runs a plain frame; in a
        // storm, 0.3 to 0.6 turns into a random tap.
        if (std::optional<Vec2> helper = player.next(stage.getTime()); helper && dice < helps) {
            h.tap(*helper);
            ++report.events;
        } else if (dice < taps) {
            h.tap(randomPoint(random));
            ++report.events;
            ++report.touches;
        } else if (dice < drags) {
            h.press(randomPoint(random));
            h.move(randomPoint(random));
            h.release(randomPoint(random));
            // A drag counts as three frames: two here and the shared one at the end of the turn.
            report.frames += 2;
            ++report.events;
            ++report.touches;
        } else if (dice < hides) {
            app.applicationDidEnterBackground();
            h.seconds(0.5);
            app.applicationWillEnterForeground();
            // Half a second is 30 frames at 600 frames per 10 s: 29 here and the shared one below.
            report.frames += 29;
            ++report.events;
        } else {
            h.frames(1);
        }
        ++report.frames;
        // A player that is done or stuck is replaced by a fresh one, so helpful taps go on for the
        // whole run.
        if (player.finished() || player.failed()) player = app::Autoplayer();

        readLog(h, report, levelMisses);
        std::string why = screenRules(levelMisses, report.screens);
        const int stored = h.store().getInt(state::kGetLevelNo);
        if (why.empty() && stored < report.progress) why = "the stored progress went down";
        if (why.empty() && stored > 10) why = "the stored progress passed the last level";
        if (!why.empty()) {
            report.violation = why + " (frame " + std::to_string(report.frames) + ", game time " +
                               std::to_string(stage.getTime()) + " s)";
            break;
        }
        // Reached only when the rules held, so after a violation the report keeps the last good
        // progress.
        report.progress = stored;
        // Comparing with the count before the turn keeps idle frames from reporting the same event
        // count again, and zero events from reporting at all. The test for every > 0 guards the
        // remainder.
        if (onProgress && every > 0 && report.events != before && report.events % every == 0)
            onProgress(report);
    }
    return report;
}

} // namespace soak

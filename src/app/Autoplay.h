#pragma once
/// A built-in player that plays the whole game by reading the running scene.

#include <sleigh/Types.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class All_Phase;
class MainScreen;
class level_screen;

namespace app {

/// Plays from wherever the game is: on the main menu it taps play; on the level selection it
/// pages to the highest unlocked level and taps it; in a level it taps the hidden objects in
/// an order the tap rule counts (1..5, then each of 6..10 once its row is freed) and, on the
/// level-complete popup, the next-level item; a game over is restarted. After the tenth level
/// it taps home and is finished once the main menu shows.
///
/// It only reads the scene (never changes it); the caller delivers the taps it returns. Time
/// is the game time; the player never taps twice within `kTapGap` seconds and waits
/// `kSettle` seconds after a screen appears.
class Autoplayer {
  public:
    static constexpr double kTapGap = 0.35;
    static constexpr double kSettle = 0.6;
    /// No new screen and no new find for this long: the player gives up.
    static constexpr double kStallLimit = 45.0;
    /// Game overs in one level before the player gives up.
    static constexpr int kRestartLimit = 3;

    /// The point to tap in the coming frame (world points), if any. `now` is the game time.
    std::optional<sleigh::Vec2> next(double now);

    bool finished() const { return finished_; }
    /// True once the player gave up; problem() says why.
    bool failed() const { return !problem_.empty(); }
    const std::string& problem() const { return problem_; }
    /// Levels whose completion popup it has seen.
    int levelsCompleted() const { return completed_; }

  private:
    std::optional<sleigh::Vec2> onMainScreen(const MainScreen& menu);
    std::optional<sleigh::Vec2> onLevelSelection(const level_screen& selection);
    std::optional<sleigh::Vec2> onLevel(const All_Phase& level);
    /// Notes the screen shown now; true when it is a new one.
    bool noteScreen(const void* screen, double now);
    void fail(const std::string& why);

    const void* screen_ = nullptr;
    /// A transition ran since the screen was noted: the next screen is new even if its
    /// address is that of the old one.
    bool sawTransition_ = true;
    double screenSince_ = 0.0;
    double lastTap_ = -1e9;
    double lastProgress_ = 0.0;
    double now_ = 0.0;
    int lastFoundCount_ = 0;
    /// The level number the current level scene was built for.
    int playingLevel_ = 0;
    bool completedHere_ = false;
    bool restartedHere_ = false;
    int restarts_ = 0;
    int completed_ = 0;
    bool started_ = false;
    bool goingHome_ = false;
    bool finished_ = false;
    std::string problem_;
};

/// A point inside `target` (sampled on a grid, nearest the centre first) where `allowed`
/// holds and that lies in none of `avoid`; failing that, the nearest allowed point inside
/// `target` even if it lies in `avoid`; null when no sampled point is allowed.
std::optional<sleigh::Vec2> pickTapPoint(const sleigh::Rect& target,
                                         const std::vector<sleigh::Rect>& avoid,
                                         const std::function<bool(sleigh::Vec2)>& allowed);

} // namespace app

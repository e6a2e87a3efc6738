#pragma once
/// The random-touch soak of the whole game: the real game on the headless backend and the
/// virtual clock, a real store in a scratch folder, random taps, drags and hide/show mixed
/// with the built-in player's taps so that every screen is reached, and the game's rules
/// checked after every frame.

#include <cstdint>
#include <functional>
#include <set>
#include <string>

namespace soak {

/// What a soak did and the first rule it saw broken.
struct SoakReport {
    std::uint64_t events = 0;  ///< inputs delivered: taps, drags and hide/show pairs
    std::uint64_t touches = 0; ///< of which random (not the built-in player's)
    std::uint64_t frames = 0;
    std::uint64_t finds = 0;
    std::uint64_t misses = 0;
    std::uint64_t gameOvers = 0;
    std::uint64_t completions = 0;
    std::set<std::string> screens; ///< "menu", "selection", "level", "loading"
    int progress = 0;              ///< the stored progress at the end
    /// Empty while every rule held; else the rule, the frame and the game time.
    std::string violation;
    bool ok() const { return violation.empty(); }
};

/// Runs until `events` inputs have been delivered or a rule breaks. The same seed gives the
/// same run. `onProgress`, when set, is called every `every` events (for a long probe).
/// Reads the built assets (or those in the folder GAME_SOAK_ASSETS names) and must not run
/// beside another user of the stage.
SoakReport runGameSoak(std::uint32_t seed, std::uint64_t events,
                       const std::function<void(const SoakReport&)>& onProgress = {},
                       std::uint64_t every = 100000);

} // namespace soak

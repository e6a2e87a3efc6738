// The soak as a probe: `game_soak [SEED] [EVENTS]` runs the random-touch soak of the whole game
// and prints what it did. Exit status 0 when every rule held, 1 when one broke, 2 for bad
// arguments.

#include "GameSoak.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <string_view>

namespace {

// Turns the two optional arguments into a seed and an event count, runs the soak and maps its
// report to the exit status. parse accepts a number only when it uses up the whole text and fits
// the type, so "12x", an empty string and "-1" are refused. The same print serves the progress
// calls and the final line.
template <class T> bool parse(std::string_view text, T& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

void print(const char* what, const soak::SoakReport& r, double seconds) {
    std::printf(
        "soak %s: %llu events (%llu random touches), %llu frames, %llu finds, %llu misses, "
        "%llu game overs, %llu completions, progress %d, %zu screens, %.0f s\n",
        what, static_cast<unsigned long long>(r.events), static_cast<unsigned long long>(r.touches),
        static_cast<unsigned long long>(r.frames), static_cast<unsigned long long>(r.finds),
        static_cast<unsigned long long>(r.misses), static_cast<unsigned long long>(r.gameOvers),
        static_cast<unsigned long long>(r.completions), r.progress, r.screens.size(), seconds);
    // Output to a pipe or file is buffered in blocks, so without the flush progress would show up
    // late.
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    std::uint32_t seed = 20261223;
    std::uint64_t events = 20000;
    // The argc tests come first, so a missing argument is not read and its default stays.
    if (argc > 3 || (argc > 1 && !parse(argv[1], seed)) || (argc > 2 && !parse(argv[2], events))) {
        std::fprintf(stderr, "usage: game_soak [SEED] [EVENTS]  (whole numbers)\n");
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    auto elapsed = [start] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    std::printf("soak seed %u, %llu events\n", seed, static_cast<unsigned long long>(events));
    const soak::SoakReport r = soak::runGameSoak(
        seed, events, [&](const soak::SoakReport& now) { print("so far", now, elapsed()); });
    print(r.ok() ? "done" : "stopped", r, elapsed());
    if (!r.ok()) {
        std::printf("soak: rule broken: %s\n", r.violation.c_str());
        return 1;
    }
    return 0;
}

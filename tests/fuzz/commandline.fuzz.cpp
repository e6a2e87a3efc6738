// The command line: any list of arguments (the input split at NUL bytes) is parsed without
// crashing, and what is accepted stays inside the documented limits.
#include "app/CommandLine.h"
#include "FuzzSupport.h"
#include "app/Replay.h"

#include <string>
#include <vector>

// Splits the input into arguments and parses them once. A refusal has its message checked for
// control characters and ends the run there; accepted options go on to the limit checks.
extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    // One empty argument to start with, so args.back() is valid from the first byte.
    std::vector<std::string> args(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            args.emplace_back();
        } else {
            args.back() += static_cast<char>(data[i]);
        }
    }
    auto r = app::parseCommandLine(args);
    if (!r.ok()) {
        for (char c : r.error) {
            // Without the cast, bytes from 0x80 up would count as negative where char is signed,
            // and so as controls.
            if (static_cast<unsigned char>(c) < 0x20) fuzz::broken("a message with controls");
        }
        return 0;
    }
    const app::Options& o = r.options;
    if (o.size.width < 1 || o.size.height < 1 || o.size.width > app::kMaxSize ||
        o.size.height > app::kMaxSize) {
        fuzz::broken("a size out of range was accepted");
    }
    // The negated range also catches NaN, which fails both comparisons.
    if (o.seconds && !(*o.seconds > 0.0 && *o.seconds <= app::kMaxGameSeconds)) {
        fuzz::broken("--seconds out of range was accepted");
    }
    for (const auto& s : o.screenshots) {
        if (!(s.time >= 0.0 && s.time <= app::kMaxGameSeconds) || s.path.empty()) {
            fuzz::broken("a screenshot out of range was accepted");
        }
    }
    if (o.autoplay && !o.replayPath.empty()) fuzz::broken("--autoplay with --replay accepted");
    (void)app::usageText();
    return 0;
}

/*
 * Turns the program's arguments into an Options value or an error text, and supplies the help text
 * and the default folder for saved data. Two tables drive the parsing: one maps a flag to the bool
 * member it sets, the other maps an option with a value to a function that checks the text and
 * stores it. Those functions share one convention: an empty string means success, and anything
 * else is the message to show. The arguments are walked once, each looked up first as a flag and
 * then as a value option, and the first bad one ends the walk. Options stored before an error stay
 * in the result, so a caller must look at the error first.
 */
#include "app/CommandLine.h"

#include "app/Decimal.h"
#include "app/QuoteInput.h"
#include "app/Replay.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>

namespace app {
namespace {

// On failure `out` keeps its old value, so callers set it beforehand.
bool parseNumber(std::string_view text, double& out) {
    auto v = parseDecimal(text);
    if (v) out = *v;
    return v.has_value();
}

bool parseWholeNumber(std::string_view text, int& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // The `ptr == end` test refuses trailing text: "1024px" converts 1024 and stops at "p". By
    // then `out` is already written, so it counts only when this returns true. A number too big
    // for int fails through `ec`.
    return ec == std::errc() && ptr == end;
}

std::string maxSecondsText() {
    // The cast drops the fraction, because to_string on a double would print six decimals in the
    // message.
    return std::to_string(static_cast<long long>(kMaxGameSeconds));
}

std::string parseSize(const std::string& value, sleigh::Size& size) {
    auto x = value.find('x');
    int w = 0;
    int h = 0;
    // The npos test must come first: npos + 1 wraps to 0, and the height would then be read from
    // the whole text. The split is at the first "x", so "800x600x2" leaves "600x2" as the height,
    // which is refused.
    if (x == std::string::npos || !parseWholeNumber(std::string_view(value).substr(0, x), w) ||
        !parseWholeNumber(std::string_view(value).substr(x + 1), h) || w < 1 || h < 1 ||
        w > kMaxSize || h > kMaxSize) {
        return "--size needs WxH, two whole numbers from 1 to " + std::to_string(kMaxSize) +
               " (for example 1024x768), not " + quoteInput(value);
    }
    size = {static_cast<float>(w), static_cast<float>(h)};
    return {};
}

std::string parseScreenshot(const std::string& value, std::vector<ScreenshotRequest>& out) {
    // The time is everything before the first colon, so the file name may contain colons.
    auto colon = value.find(':');
    double t = 0.0;
    const std::string bad = "--screenshot needs T:FILE.png (game seconds, a colon, a .png file), "
                            "not " +
                            quoteInput(value);
    // Zero is a valid time here, while --seconds refuses it. For "2.5:shots/a:b.png" the time is
    // 2.5 and the path is "shots/a:b.png".
    if (colon == std::string::npos || !parseNumber(std::string_view(value).substr(0, colon), t) ||
        t < 0.0) {
        return bad;
    }
    if (t > kMaxGameSeconds) {
        return "--screenshot needs a time of at most " + maxSecondsText() + " game seconds, not " +
               quoteInput(value);
    }
    std::string path = value.substr(colon + 1);
    std::filesystem::path p(path);
    // The comparison is case-sensitive, so "shot.PNG" is refused.
    if (p.extension() != ".png" || p.filename() == ".png") return bad;
    // Requests are kept in the order given, not sorted by time.
    out.push_back({t, path});
    return {};
}

std::string parseSeconds(const std::string& value, std::optional<double>& seconds) {
    double s = 0.0;
    if (!parseNumber(value, s) || s <= 0.0) {
        return "--seconds needs a positive number of game seconds, not " + quoteInput(value);
    }
    if (s > kMaxGameSeconds) {
        return "--seconds needs at most " + maxSecondsText() + " game seconds, not " +
               quoteInput(value);
    }
    // Stored only once both checks pass, so a refused value leaves `seconds` as it was.
    seconds = s;
    return {};
}

std::string parseRenderer(const std::string& value, std::string& renderer) {
    if (value != "software" && value != "accelerated")
        return "--renderer needs 'software' or 'accelerated', not " + quoteInput(value);
    renderer = value;
    return {};
}

using Flag = bool Options::*;
using ValueParser = std::function<std::string(Options&, const std::string&)>;

const std::map<std::string, Flag>& flags() {
    // Each row pairs a name with a pointer to a member of Options, so a new flag needs a bool
    // there and a row here, but no new parsing code.
    static const std::map<std::string, Flag> table{{"--headless", &Options::headless},
                                                   {"--autoplay", &Options::autoplay},
                                                   {"--print-store", &Options::printStore},
                                                   {"--quiet", &Options::quiet},
                                                   {"--help", &Options::help},
                                                   {"--version", &Options::version}};
    return table;
}

// `name` serves only the message. An empty value can arrive as "--record=" or as an empty
// argument.
std::string setText(std::string& field, const std::string& name, const std::string& value) {
    if (value.empty()) return name + " needs a non-empty value";
    field = value;
    return {};
}

const std::map<std::string, ValueParser>& valueOptions() {
    // When an option is repeated, the later value replaces the earlier one, except for
    // --screenshot, which adds to a list.
    static const std::map<std::string, ValueParser> table{
        {"--size", [](Options& o, const std::string& v) { return parseSize(v, o.size); }},
        {"--data-dir",
         [](Options& o, const std::string& v) { return setText(o.dataDir, "--data-dir", v); }},
        {"--replay",
         [](Options& o, const std::string& v) { return setText(o.replayPath, "--replay", v); }},
        {"--record",
         [](Options& o, const std::string& v) { return setText(o.recordPath, "--record", v); }},
        {"--seconds", [](Options& o, const std::string& v) { return parseSeconds(v, o.seconds); }},
        {"--renderer",
         [](Options& o, const std::string& v) { return parseRenderer(v, o.renderer); }},
        {"--screenshot",
         [](Options& o, const std::string& v) { return parseScreenshot(v, o.screenshots); }}};
    return table;
}

} // namespace

CommandLineResult parseCommandLine(const std::vector<std::string>& args) {
    CommandLineResult result;
    Options& o = result.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::string value;
        bool inlineValue = false;
        // Both "--size 800x600" and "--size=800x600" are accepted.
        if (auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            // Only the first "=" splits, so "--data-dir=/a=b" gives "/a=b". The value must be
            // copied before the next line cuts `name` short.
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
            inlineValue = true;
        }
        if (auto f = flags().find(name); f != flags().end()) {
            if (inlineValue) {
                result.error = name + " takes no value";
                return result;
            }
            o.*(f->second) = true;
            continue;
        }
        auto v = valueOptions().find(name);
        if (v == valueOptions().end()) {
            result.error = "unknown option " + quoteInput(args[i]) + " (see --help)";
            return result;
        }
        // `inlineValue` rather than an empty `value` decides this, so "--size=" is refused by its
        // parser instead of swallowing the next argument.
        if (!inlineValue) {
            if (i + 1 >= args.size()) {
                result.error = name + " needs a value (see --help)";
                return result;
            }
            // Advancing `i` keeps the loop from reading the value as an option. The argument is
            // taken as it stands, even if it begins with "--".
            value = args[++i];
        }
        if (std::string e = v->second(o, value); !e.empty()) {
            result.error = e;
            return result;
        }
    }
    // Checked after the loop so that the order of the two options does not matter.
    if (o.autoplay && !o.replayPath.empty()) {
        result.error = "--autoplay and --replay cannot be used together";
    }
    return result;
}

std::filesystem::path defaultDataDir(const char* xdgDataHome, const char* home) {
    // The XDG rules say a relative XDG_DATA_HOME is invalid and must be ignored.
    if (xdgDataHome && *xdgDataHome && std::filesystem::path(xdgDataHome).is_absolute()) {
        return std::filesystem::path(xdgDataHome) / "yulefind";
    }
    // Reached when XDG_DATA_HOME is null, empty or relative. With HOME set to /home/u the result
    // is /home/u/.local/share/yulefind; without a HOME the path returned is empty, which the
    // caller has to handle.
    if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "yulefind";
    return {};
}

std::string usageText() {
    // The text is fixed, so option names, defaults and limits written here must be changed by hand
    // along with the tables and constants.
    return R"(usage: yulefind [options]
Plays Yulefind in a window, or without one with --headless.

  --headless              no window and no sound; a virtual clock that runs as fast as it
                          can. Stops at --seconds, at a replay's end (or 1 s after its last
                          event), when --autoplay is done, after the last screenshot, or
                          else after 600 s of game time
  --size WxH              visible size in points (default 1024x768)
  --data-dir DIR          where the saved progress lives (default $XDG_DATA_HOME/yulefind,
                          else $HOME/.local/share/yulefind)
  --replay FILE           play the touches and events of FILE
  --record FILE           write the touches of this run to FILE, in the replay format
  --seconds S             stop after S seconds of game time
  --screenshot T:FILE.png save the frame shown at game time T (repeatable; works headless)
  --autoplay              a built-in player plays through all ten levels, then stops
  --print-store           print the saved keys as key=value, sorted, and exit
  --quiet                 no game log on standard output
  --renderer KIND         how a window draws: software or accelerated (default: accelerated
                          only on a real GPU driver; YULEFIND_RENDERER says the same)
  --help                  this text
  --version               print the version and exit

Replay file: one event per line, "#" starts a comment:
  TIME tap X Y | TIME down X Y | TIME move X Y | TIME up X Y
  TIME background | TIME foreground | TIME end
TIME is game seconds since launch (never decreasing); X, Y are points from the bottom left.

Exit status: 0 done, 1 the run failed (no display, a screenshot not written, autoplay stuck),
2 bad options or a bad replay file.
)";
}

} // namespace app

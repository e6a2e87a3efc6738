#pragma once
/// The command line of the game program, parsed into a plain struct with defaults.

#include <sleigh/Types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

/// One --screenshot T:FILE.png request: the frame shown at game time `time` goes to `path`.
struct ScreenshotRequest {
    double time = 0.0;
    std::string path;
    bool operator==(const ScreenshotRequest&) const = default;
};

/// Every option of the program; the defaults are what a bare `yulefind` does.
struct Options {
    bool headless = false;
    sleigh::Size size{1024, 768};
    /// Empty: the user's data folder (see defaultDataDir).
    std::string dataDir;
    std::string replayPath;
    std::string recordPath;
    std::optional<double> seconds;
    std::vector<ScreenshotRequest> screenshots;
    bool autoplay = false;
    bool printStore = false;
    bool quiet = false;
    bool help = false;
    bool version = false;
    /// "software", "accelerated", or empty: chosen by the graphics driver (a window only).
    std::string renderer;
};

/// The parsed options, or the one problem found (then `error` is not empty).
struct CommandLineResult {
    Options options;
    std::string error;
    bool ok() const { return error.empty(); }
};

/// Parses the arguments that follow the program name. Never throws; the first problem found
/// (unknown option, missing or malformed value, options that exclude each other) is returned
/// as a one-line message.
CommandLineResult parseCommandLine(const std::vector<std::string>& args);

/// The largest width or height accepted by --size, in points.
inline constexpr int kMaxSize = 8192;

/// The default data folder: `$XDG_DATA_HOME/yulefind` when that variable is an absolute path,
/// else `$HOME/.local/share/yulefind`; empty when neither is usable. Pass the variables'
/// values (null when unset).
std::filesystem::path defaultDataDir(const char* xdgDataHome, const char* home);

/// The text of --help.
std::string usageText();

} // namespace app

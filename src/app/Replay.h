#pragma once
/// Replay files: timed touches and application events, one per line.
///
///     # time(s) event  x    y      (x, y in points, origin at the bottom left)
///     12.0      tap    490  300
///     14.5      down   270  400
///     14.6      move   280  400
///     14.7      up     280  400
///     30.0      background
///     32.0      foreground
///     75.0      end
///
/// `#` starts a comment, blank lines are ignored, times are game seconds since launch and never
/// decrease. `tap` is a touch that begins and ends in the same frame.

#include <sleigh/Types.h>

#include <string>
#include <string_view>
#include <vector>

namespace app {

/// The latest game time, in seconds (about 115 days), that a replay line, --seconds or a
/// screenshot may name: every headless run ends, and every time prints as a plain number.
inline constexpr double kMaxGameSeconds = 1e7;

enum class ReplayKind { Tap, Down, Move, Up, Background, Foreground, End };

struct ReplayEvent {
    double time = 0.0;
    ReplayKind kind = ReplayKind::Tap;
    /// Only for tap, down, move and up.
    sleigh::Vec2 point;
    /// Line number in the file (1-based); 0 for events made by the program.
    int line = 0;
};

/// The events of a replay, or the first problem found (`error` not empty, `errorLine` its line).
struct ReplayParseResult {
    std::vector<ReplayEvent> events;
    std::string error;
    int errorLine = 0;
    bool ok() const { return error.empty(); }
};

/// Parses a whole replay text. Never throws; a malformed line gives a message that starts with
/// "line N: " and names the problem.
ReplayParseResult parseReplay(std::string_view text);

/// The event's name as written in a file ("tap", "down", ...).
const char* replayKindName(ReplayKind kind);

/// One line (without newline) in the file format that parseReplay reads back to the same
/// event at the same frame: the time is written rounded down to the microsecond, the point
/// exactly (the shortest text that reads back to the same float).
std::string formatReplayEvent(const ReplayEvent& event);

/// True for the kinds that carry a point.
bool hasPoint(ReplayKind kind);

} // namespace app

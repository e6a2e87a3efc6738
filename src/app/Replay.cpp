#include "app/Replay.h"

#include "app/Decimal.h"
#include "app/QuoteInput.h"

#include <sleigh/Log.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace app {
namespace {

struct KindName {
    ReplayKind kind;
    const char* name;
};
constexpr std::array<KindName, 7> kKinds{{{ReplayKind::Tap, "tap"},
                                          {ReplayKind::Down, "down"},
                                          {ReplayKind::Move, "move"},
                                          {ReplayKind::Up, "up"},
                                          {ReplayKind::Background, "background"},
                                          {ReplayKind::Foreground, "foreground"},
                                          {ReplayKind::End, "end"}}};

constexpr double kMaxCoordinate = 1e6;

std::optional<ReplayKind> kindFromName(std::string_view name) {
    for (const auto& k : kKinds) {
        if (name == k.name) return k.kind;
    }
    return std::nullopt;
}

std::optional<double> number(std::string_view text) {
    return parseDecimal(text);
}

std::vector<std::string_view> tokens(std::string_view line) {
    if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    std::vector<std::string_view> out;
    std::size_t i = 0;
    auto blank = [](char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
    };
    while (i < line.size()) {
        while (i < line.size() && blank(line[i]))
            ++i;
        std::size_t start = i;
        while (i < line.size() && !blank(line[i]))
            ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

/// The shortest decimal that the reader turns back into exactly `v`; a rounded point could
/// move a touch across the edge of what it hit. Nine significant digits always do for a float.
/// (Tried digit by digit through the reader itself: the browser build's library has no
/// floating-point to_chars.)
std::string exactText(float v) {
    std::string text;
    for (int digits = 1; digits <= 9; ++digits) {
        text = sleigh::format("%.*g", digits, static_cast<double>(v));
        const std::optional<double> back = parseDecimal(text);
        if (back && static_cast<float>(*back) == v) break;
    }
    return text;
}

std::string q(std::string_view s) {
    return quoteInput(s);
}

/// Parses one non-blank line into `event`; returns the problem, or empty.
std::string parseLine(const std::vector<std::string_view>& t, ReplayEvent& event) {
    auto time = number(t[0]);
    if (!time) return "the time " + q(t[0]) + " is not a number";
    if (*time < 0.0) return "the time " + q(t[0]) + " is negative";
    if (*time > kMaxGameSeconds) {
        return "the time " + q(t[0]) + " is beyond the latest game time accepted (" +
               sleigh::format("%.0f", kMaxGameSeconds) + " s)";
    }
    event.time = *time;
    if (t.size() < 2) return "an event is missing after the time " + q(t[0]);
    auto kind = kindFromName(t[1]);
    if (!kind) {
        return "unknown event " + q(t[1]) +
               " (use tap, down, move, up, background, foreground or end)";
    }
    event.kind = *kind;
    std::size_t expected = hasPoint(*kind) ? 4 : 2;
    if (hasPoint(*kind)) {
        if (t.size() < 4) return q(t[1]) + " needs the coordinates x and y";
        auto x = number(t[2]);
        if (!x) return "the x coordinate " + q(t[2]) + " is not a number";
        auto y = number(t[3]);
        if (!y) return "the y coordinate " + q(t[3]) + " is not a number";
        // Points are floats; a value beyond any screen would not even convert safely.
        if (std::fabs(*x) > kMaxCoordinate || std::fabs(*y) > kMaxCoordinate) {
            return "the point (" + std::string(t[2]) + ", " + std::string(t[3]) +
                   ") is out of range (at most " + sleigh::format("%g", kMaxCoordinate) +
                   " points from the origin on each axis)";
        }
        event.point = {static_cast<float>(*x), static_cast<float>(*y)};
    }
    if (t.size() > expected) {
        return "unexpected " + q(t[expected]) + " after " + q(t[1]) + " (comments start with #)";
    }
    return {};
}

} // namespace

bool hasPoint(ReplayKind kind) {
    return kind == ReplayKind::Tap || kind == ReplayKind::Down || kind == ReplayKind::Move ||
           kind == ReplayKind::Up;
}

const char* replayKindName(ReplayKind kind) {
    for (const auto& k : kKinds) {
        if (k.kind == kind) return k.name;
    }
    return "?";
}

ReplayParseResult parseReplay(std::string_view text) {
    ReplayParseResult result;
    int lineNo = 0;
    double previous = 0.0;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t nl = text.find('\n', pos);
        std::string_view line =
            text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
        ++lineNo;
        auto t = tokens(line);
        if (t.empty()) continue;
        ReplayEvent event;
        event.line = lineNo;
        std::string problem = parseLine(t, event);
        if (problem.empty() && !result.events.empty() && event.time < previous) {
            problem = "the time " + q(t[0]) + " is earlier than the previous event's " +
                      sleigh::format("%g", previous) + " (times must not decrease)";
        }
        if (!problem.empty()) {
            result.events.clear();
            result.error = "line " + std::to_string(lineNo) + ": " + problem;
            result.errorLine = lineNo;
            return result;
        }
        previous = event.time;
        result.events.push_back(event);
    }
    return result;
}

std::string formatReplayEvent(const ReplayEvent& event) {
    // Whole microseconds at or before the time, so that reading the line back delivers the
    // event at the same frame: the first frame whose time is at or after the written time.
    // Rounded to the nearest first and stepped back only when that is late: flooring a time
    // that was itself read from a line (531.039999, say) could step it back once more, and a
    // recording written again would drift.
    auto micros = static_cast<long long>(std::llround(std::max(0.0, event.time) * 1e6));
    if (static_cast<double>(micros) / 1e6 > event.time && micros > 0) --micros;
    std::string line = sleigh::format("%lld.%06lld %s", micros / 1000000, micros % 1000000,
                                      replayKindName(event.kind));
    if (hasPoint(event.kind))
        line += " " + exactText(event.point.x) + " " + exactText(event.point.y);
    return line;
}

} // namespace app

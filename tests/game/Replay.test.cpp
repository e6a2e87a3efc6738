// Replay files: the format read exactly, the messages (with line numbers) for bad lines, and
// writing lines that read back to the same events.
#include "app/Replay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using app::parseReplay;
using app::ReplayKind;

TEST(Replay, ReadsTheDocumentedExample) {
    const char* text = "# time(s) event  x    y      x, y in points, origin at the bottom left\n"
                       "12.0      tap    490  300\n"
                       "14.5      down   270  400\n"
                       "14.6      move   280  400\n"
                       "\n"
                       "14.7      up     280  400   # a comment after an event\n"
                       "30.0      background\n"
                       "\t32.0\tforeground\r\n"
                       "75.0      end\n";
    auto r = parseReplay(text);
    ASSERT_TRUE(r.ok()) << r.error;
    struct Expected {
        double time;
        ReplayKind kind;
        sleigh::Vec2 point;
        int line;
    };
    const std::vector<Expected> expected{
        {12.0, ReplayKind::Tap, {490, 300}, 2},  {14.5, ReplayKind::Down, {270, 400}, 3},
        {14.6, ReplayKind::Move, {280, 400}, 4}, {14.7, ReplayKind::Up, {280, 400}, 6},
        {30.0, ReplayKind::Background, {}, 7},   {32.0, ReplayKind::Foreground, {}, 8},
        {75.0, ReplayKind::End, {}, 9},
    };
    ASSERT_EQ(r.events.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(r.events[i].time, expected[i].time) << i;
        EXPECT_EQ(r.events[i].kind, expected[i].kind) << i;
        EXPECT_EQ(r.events[i].point, expected[i].point) << i;
        EXPECT_EQ(r.events[i].line, expected[i].line) << i;
    }
}

TEST(Replay, EmptyAndCommentOnlyTextsHaveNoEvents) {
    for (const char* text : {"", "\n\n", "# nothing\n   # still nothing\n", "   \t \n"}) {
        auto r = parseReplay(text);
        EXPECT_TRUE(r.ok()) << r.error;
        EXPECT_TRUE(r.events.empty());
    }
}

TEST(Replay, EqualTimesAndLastLineWithoutNewlineAreFine) {
    auto r = parseReplay("1 down 5 5\n1 up 5 5\n2.5e0 tap -3 1e2");
    ASSERT_TRUE(r.ok()) << r.error;
    ASSERT_EQ(r.events.size(), 3u);
    EXPECT_EQ(r.events[2].time, 2.5);
    EXPECT_EQ(r.events[2].point, (sleigh::Vec2{-3, 100}));
}

struct BadLine {
    const char* text;
    int line;
    const char* message;
};

TEST(Replay, BadLinesAreNamedWithTheirLineNumber) {
    const std::vector<BadLine> cases{
        {"1 tap 5 5\n0.5 tap 5 5\n", 2, "earlier than the previous event's 1"},
        {"# start\n\n3 jump 1 2\n", 3, "unknown event 'jump'"},
        {"1 TAP 1 2\n", 1, "unknown event 'TAP'"},
        {"1 tap\n", 1, "'tap' needs the coordinates x and y"},
        {"1 down 5\n", 1, "'down' needs the coordinates x and y"},
        {"1 move 5 # y is missing\n", 1, "'move' needs the coordinates"},
        {"x1 tap 5 5\n", 1, "the time 'x1' is not a number"},
        {"1.0s tap 5 5\n", 1, "the time '1.0s' is not a number"},
        {"-1 tap 5 5\n", 1, "the time '-1' is negative"},
        {"nan tap 5 5\n", 1, "the time 'nan' is not a number"},
        {"1 tap 5a 5\n", 1, "the x coordinate '5a' is not a number"},
        {"1 tap 5 inf\n", 1, "the y coordinate 'inf' is not a number"},
        {"1 tap 5 5 6\n", 1, "unexpected '6' after 'tap'"},
        {"1 tap 1e308 5\n", 1, "the point (1e308, 5) is out of range"},
        {"1 move 5 -2000000\n", 1, "is out of range"},
        {"1 end now\n", 1, "unexpected 'now' after 'end'"},
        {"1 background 3 4\n", 1, "unexpected '3' after 'background'"},
        {"12\n", 1, "an event is missing"},
        {"1 tap 1 1\n1.8e302 tap 5 5\n", 2, "is beyond the latest game time accepted"},
        {"10000000.000001 end\n", 1, "is beyond the latest"},
        {"1 tap 5\x1b[2J 5\n", 1, "the x coordinate '5\\x1b[2J' is not a number"},
        {"1 tap 1 1\n2 tap 1 1\n3 tap 1,5 1\n", 3, "the x coordinate '1,5'"},
    };
    for (const auto& c : cases) {
        auto r = parseReplay(c.text);
        EXPECT_FALSE(r.ok()) << c.text;
        EXPECT_EQ(r.errorLine, c.line) << c.text;
        EXPECT_EQ(r.error.rfind("line " + std::to_string(c.line) + ": ", 0), 0u)
            << c.text << " gave: " << r.error;
        EXPECT_NE(r.error.find(c.message), std::string::npos) << c.text << " gave: " << r.error;
        EXPECT_TRUE(r.events.empty()) << "a bad file runs nothing";
    }
}

TEST(Replay, WrittenLinesReadBackToTheSameFrame) {
    // Frame times are sums of 1/60 and fall between written decimals; the written time is
    // rounded down so that it is still due at the same frame, and never at the frame before.
    const double interval = 1.0 / 60.0;
    double t = 0.0;
    for (int frame = 1; frame <= 2000; ++frame) {
        t += interval;
        if (frame % 97 != 0) continue;
        // Points from a window are any float: they are written exactly, not rounded.
        app::ReplayEvent e{t, ReplayKind::Tap, {12.345678f, 700.1f / 3.0f}, 0};
        auto r = parseReplay(app::formatReplayEvent(e));
        ASSERT_TRUE(r.ok()) << r.error;
        ASSERT_EQ(r.events.size(), 1u);
        EXPECT_LE(r.events[0].time, t);
        EXPECT_GT(r.events[0].time, t - interval);
        EXPECT_EQ(r.events[0].point, e.point);
        // Read back and written again, a line keeps its digits: a recording of a replay does
        // not drift.
        EXPECT_EQ(app::formatReplayEvent(r.events[0]), app::formatReplayEvent(e));
    }
    // A time that is no exact binary fraction, as a replay file gives it (found by the fuzzer:
    // it was written 531.039999, then 531.039998).
    auto typed = parseReplay("0.4 move 52 1\n531.04 move 0 3\n");
    ASSERT_TRUE(typed.ok()) << typed.error;
    for (const auto& e : typed.events) {
        const std::string once = app::formatReplayEvent(e);
        auto again = parseReplay(once);
        ASSERT_TRUE(again.ok()) << again.error;
        EXPECT_EQ(app::formatReplayEvent(again.events[0]), once);
        EXPECT_LE(again.events[0].time, e.time);
    }
    // The latest time accepted is written as a plain number that reads back.
    auto latest =
        parseReplay(app::formatReplayEvent({app::kMaxGameSeconds, ReplayKind::End, {}, 0}));
    ASSERT_TRUE(latest.ok()) << latest.error;
    EXPECT_EQ(latest.events[0].time, app::kMaxGameSeconds);
    for (ReplayKind kind : {ReplayKind::Down, ReplayKind::Move, ReplayKind::Up,
                            ReplayKind::Background, ReplayKind::Foreground, ReplayKind::End}) {
        auto r = parseReplay(app::formatReplayEvent({2.0, kind, {3, 4}, 0}));
        ASSERT_TRUE(r.ok()) << r.error;
        EXPECT_EQ(r.events[0].kind, kind);
    }
}

} // namespace

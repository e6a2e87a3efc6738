// The game log and diagnostics: exact lines, the default streams, sinks, and --quiet.

#include "sleigh/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Replaces both sinks for one test and restores them afterwards.
class Captured {
  public:
    // Members are initialised in declaration order, so both vectors exist before the sinks that
    // append to them are installed.
    Captured()
        : oldLog_(sleigh::setLogSink([this](std::string_view l) { log.emplace_back(l); })),
          oldDiagnostic_(sleigh::setDiagnosticSink(
              [this](std::string_view l) { diagnostics.emplace_back(l); })) {}
    // Logging is switched back on regardless of its earlier state, so a test that turned it off
    // cannot silence the next one.
    ~Captured() {
        sleigh::setLogSink(std::move(oldLog_));
        sleigh::setDiagnosticSink(std::move(oldDiagnostic_));
        sleigh::setLogEnabled(true);
    }
    std::vector<std::string> log, diagnostics;

  private:
    sleigh::LogSink oldLog_, oldDiagnostic_;
};

TEST(Log, LinesArriveExactlyAsFormatted) {
    Captured c;
    // Long enough to expose a fixed-size formatting buffer that cuts lines short.
    const std::string longText(20000, 'x');
    sleigh::log("GET_LEVEL_NO===%d", 4);
    // A width of 3 with no decimals turns 5.4 into "  5" and 300.6 into "301".
    sleigh::log("Toched Ended...:Point(POSX*%3.0f,POSY*%3.0f)", 5.4, 300.6);
    sleigh::log("%s|", longText.c_str());
    sleigh::log("%s", "");
    EXPECT_EQ(c.log, (std::vector<std::string>{"GET_LEVEL_NO===4",
                                               "Toched Ended...:Point(POSX*  5,POSY*301)",
                                               longText + "|", ""}));
    EXPECT_TRUE(c.diagnostics.empty());
    // Width 5 with zero padding and one decimal turns 3.14159 into "003.1".
    EXPECT_EQ(sleigh::format("%05.1f/%s/%c", 3.14159, "ab", 'z'), "003.1/ab/z");
    EXPECT_EQ(sleigh::format("%s", longText.c_str()).size(), longText.size());
}

TEST(Log, DefaultsAreStandardOutputAndStandardError) {
    Captured c;
    // An empty sink selects the default stream. `c` still puts the original sinks back at the end.
    sleigh::setLogSink({});
    sleigh::setDiagnosticSink({});
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    sleigh::log("rightcount=%d", 3);
    sleigh::diagnostic("picture cannot be read: %s", "x.png");
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    // The default outputs add the newline, and for diagnostics the "sleigh: " prefix; sinks
    // receive the bare text.
    EXPECT_EQ(out, "rightcount=3\n");
    EXPECT_EQ(err, "sleigh: picture cannot be read: x.png\n");
}

TEST(Log, QuietSilencesTheGameLogOnly) {
    Captured c;
    sleigh::setLogEnabled(false);
    sleigh::log("hidden");
    sleigh::diagnostic("still shown");
    sleigh::setLogEnabled(true);
    sleigh::log("shown");
    EXPECT_EQ(c.log, std::vector<std::string>{"shown"});
    EXPECT_EQ(c.diagnostics, std::vector<std::string>{"still shown"});
}

TEST(Log, SettingASinkReturnsThePreviousOneAndASinkMayLog) {
    Captured c;
    std::vector<std::string> mine;
    sleigh::LogSink previous =
        sleigh::setLogSink([&](std::string_view l) { mine.emplace_back(l); });
    ASSERT_TRUE(previous);
    // A diagnostic sink that writes to the game log must not lock up.
    sleigh::LogSink oldDiagnostic = sleigh::setDiagnosticSink([](std::string_view l) {
        // A string_view need not end in a null character, so its length is passed as the
        // precision.
        sleigh::log("seen: %.*s", static_cast<int>(l.size()), l.data());
    });
    // Logs from inside a running sink; the line must land in `mine`, the log sink installed at
    // that moment.
    sleigh::diagnostic("d");
    sleigh::setDiagnosticSink(std::move(oldDiagnostic));
    sleigh::setLogSink(std::move(previous));
    sleigh::log("back");
    EXPECT_EQ(mine, std::vector<std::string>{"seen: d"});
    EXPECT_EQ(c.log, std::vector<std::string>{"back"});
}

} // namespace

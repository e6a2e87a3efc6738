// The real program: bad options and bad replay files stop it before anything runs, and the
// options that do run (headless, replay, background and foreground, quiet, print-store).
#include "AppProcess.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using app_test::lines;
using app_test::runYulefind;
using app_test::writeFile;

// The tests start yulefind as a separate process through runYulefind and judge it by exit status,
// captured output and the files it leaves behind. A TempDir per test holds those files, and the
// tag given to a run keeps its output apart from that of other runs. Runs given the same data
// folder share its store, so a later one sees what an earlier one saved. The statuses expected are
// 0 for a completed run, 1 for one that fails after its options were accepted, and 2 for refused
// options or replay files, which the rows of Refused describe.
struct Refused {
    std::vector<std::string> args;
    // Must not be null when args holds "{replay}", since it is turned into a std::string to be
    // written; rows without that placeholder use nullptr.
    const char* replay; // written to the file named by "{replay}" in args, if any
    const char* message;
};

TEST(AppRun, BadOptionsAndBadReplaysExitWithStatusTwoAndRunNothing) {
    const std::vector<Refused> cases{
        {{"--bogus"}, nullptr, "yulefind: unknown option '--bogus'"},
        {{"--headless", "--size", "big"}, nullptr, "--size needs WxH"},
        {{"--headless", "--screenshot", "soon:x.png"}, nullptr, "--screenshot needs T:FILE.png"},
        {{"--headless", "--replay", "{replay}"},
         "1 tap 10 10\n# fine so far\n0.5 tap 1 1\n",
         "line 3: the time '0.5' is earlier"},
        {{"--headless", "--replay", "{replay}"}, "2 wave 1 2\n", "line 1: unknown event 'wave'"},
        {{"--headless", "--replay", "{replay}"}, "\n\n2 tap 100\n", "line 3: 'tap' needs"},
        {{"--headless", "--replay", "{replay}"}, "2 tap 1O0 5\n", "line 1: the x coordinate"},
        {{"--headless", "--replay", "{folder}"}, nullptr, "cannot read the replay file"},
        {{"--headless", "--replay", "{replay}"},
         "1 tap 1 1\n1e303 tap 1 1\n",
         "line 2: the time '1e303' is beyond the latest game time accepted (10000000 s)"},
        {{"--headless", "--seconds", "1e303"}, nullptr, "--seconds needs at most 10000000"},
        {{"--headless", "--screenshot", "2e7:x.png"},
         nullptr,
         "--screenshot needs a time of at most 10000000"},
        {{"--headless", "--replay", "/nonexistent/replay.txt"},
         nullptr,
         "cannot read the replay file '/nonexistent/replay.txt'"},
        {{"--headless", "--record", "/nonexistent/dir/out.txt"},
         nullptr,
         "cannot write the record file"},
        {{"--headless", "--screenshot", "3:/nonexistent/dir/shot.png"},
         nullptr,
         "the folder of the screenshot '/nonexistent/dir/shot.png' does not exist"},
    };
    TempDir scratch;
    int i = 0;
    for (const auto& c : cases) {
        std::string tag = "case" + std::to_string(i++);
        // Named here but not created by the test, so finding it after the run means the program
        // got far enough to make it.
        auto data = scratch / (tag + "-data");
        std::vector<std::string> args = c.args;
        for (auto& a : args) {
            if (a == "{folder}") a = scratch.path().string();
            if (a == "{replay}") {
                a = (scratch / (tag + ".replay")).string();
                writeFile(a, c.replay);
            }
        }
        args.push_back("--data-dir");
        args.push_back(data.string());
        auto r = runYulefind(args, scratch.path(), tag);
        // Names the failing row by its first two arguments. The data folder option is already
        // appended, so the "--bogus" row reads "--bogus --data-dir".
        SCOPED_TRACE(args[0] + " " + (args.size() > 1 ? args[1] : ""));
        EXPECT_EQ(r.status, 2) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(lines(r.err).size(), 1u) << "one clear line: " << r.err;
        // Nothing ran: no game log, no entry hook, no store created.
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err.find("D/main"), std::string::npos);
        EXPECT_FALSE(std::filesystem::exists(data));
    }
}

TEST(AppRun, HelpAndAnEmptyPrintStore) {
    TempDir scratch;
    auto help = runYulefind({"--help"}, scratch.path(), "help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("usage: yulefind [options]"), std::string::npos);
    EXPECT_NE(help.out.find("--print-store"), std::string::npos);

    // A data folder that was never used has no keys and is not created by reading it.
    auto data = scratch / "never-used";
    auto store =
        runYulefind({"--print-store", "--data-dir", data.string()}, scratch.path(), "store");
    EXPECT_EQ(store.status, 0) << store.err;
    EXPECT_EQ(store.out, "");
    EXPECT_FALSE(std::filesystem::exists(data));
}

// Three runs share one data folder: the launch fills the store, --print-store reads it back in a
// new process, and a second launch checks --quiet.
TEST(AppRun, AHeadlessLaunchLogsTheStartAndStoresTheFirstRun) {
    TempDir scratch;
    auto data = scratch / "data";
    auto r = runYulefind({"--headless", "--seconds", "2", "--data-dir", data.string()},
                         scratch.path(), "launch");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(lines(r.err).front(), "D/main: yulefind_native_init");
    auto out = lines(r.out);
    ASSERT_FALSE(out.empty());
    // The loading screen logs the visible width, then start-up logs the level.
    EXPECT_TRUE(app_test::containsInOrder(out, {"1024", "GET_LEVEL_NO===0"}));
    auto store =
        runYulefind({"--print-store", "--data-dir", data.string()}, scratch.path(), "store");
    // The whole output is compared, so an extra key or another order would fail too.
    EXPECT_EQ(store.out, "GET_LEVEL_NO=0\nisRunMoreThanOnce=true\n");

    auto quiet =
        runYulefind({"--headless", "--quiet", "--seconds", "2", "--data-dir", data.string()},
                    scratch.path(), "quiet");
    EXPECT_EQ(quiet.status, 0) << quiet.err;
    EXPECT_EQ(quiet.out, "") << "--quiet keeps the game log off standard output";
}

// The hidden run loses 2 s, from 1.0 to 3.0, so its loading ends near 11.1 + 2 = 13.1 s: the tap
// at 12.0 comes too early and the one at 14.5 is late enough.
TEST(AppRun, BackgroundStopsTheGameClockUntilForeground) {
    // The play button is tapped at 12 s. Without the pause the menu is there by then (the
    // loading takes about 11.1 s); with 2 s in the background the loading screen is still up
    // and swallows the tap.
    TempDir scratch;
    writeFile(scratch / "plain.replay", "12.0 tap 490 300\n");
    writeFile(scratch / "hidden.replay",
              "1.0 background\n3.0 foreground\n12.0 tap 490 300\n14.5 tap 490 300\n");
    auto plain = runYulefind({"--headless", "--data-dir", (scratch / "a").string(), "--replay",
                              (scratch / "plain.replay").string()},
                             scratch.path(), "plain");
    auto hidden = runYulefind({"--headless", "--data-dir", (scratch / "b").string(), "--replay",
                               (scratch / "hidden.replay").string()},
                              scratch.path(), "hidden");
    ASSERT_EQ(plain.status, 0) << plain.err;
    ASSERT_EQ(hidden.status, 0) << hidden.err;
    EXPECT_EQ(app_test::count(lines(plain.out), "ply_btn"), 1);
    // Only the second tap, after the delayed loading, reaches the menu.
    EXPECT_EQ(app_test::count(lines(hidden.out), "ply_btn"), 1);
    // Two taps at one point give one line of this form: the early tap is logged with its
    // coordinates, while the later one shows up as ply_btn.
    EXPECT_EQ(app_test::count(lines(hidden.out), "Toched Ended...:Point(POSX*490,POSY*300)"), 1);
}

/// Width and height from a PNG file's header, or {0, 0}.
std::pair<unsigned, unsigned> pngSize(const std::filesystem::path& p) {
    std::string bytes = app_test::readFile(p);
    // A missing file reads as an empty string and ends here. Byte 0 of the PNG signature is not a
    // letter, so "PNG" is matched from byte 1; 24 bytes are needed because the height occupies
    // bytes 20 to 23.
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
    // PNG stores its integers with the high byte first: 00 00 03 20 gives 3 * 256 + 32 = 800. The
    // cast stops a byte of 0x80 or more from being sign-extended over the higher bits.
    auto be32 = [&](std::size_t at) {
        unsigned v = 0;
        for (std::size_t i = 0; i < 4; ++i)
            v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    return {be32(16), be32(20)};
}

TEST(AppRun, HeadlessScreenshotsAreSavedAtTheirTimesAtTheVisibleSize) {
    TempDir scratch;
    auto shot = [&](const char* name) { return (scratch / name).string(); };
    auto r =
        runYulefind({"--headless", "--size", "800x600", "--data-dir", (scratch / "d").string(),
                     "--screenshot", "1.5:" + shot("a.png"), "--screenshot", "12:" + shot("b.png")},
                    scratch.path(), "shots");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(pngSize(scratch / "a.png"), (std::pair<unsigned, unsigned>{800, 600}));
    EXPECT_EQ(pngSize(scratch / "b.png"), (std::pair<unsigned, unsigned>{800, 600}));

    // A screenshot after the end of the run is reported and fails the run.
    auto late = runYulefind({"--headless", "--seconds", "1", "--data-dir", (scratch / "d").string(),
                             "--screenshot", "5:" + shot("c.png")},
                            scratch.path(), "late");
    // 1 rather than 2: the option is well formed and its folder exists, so the failure shows only
    // when the run ends at 1 s without reaching 5 s.
    EXPECT_EQ(late.status, 1);
    EXPECT_NE(late.err.find("the screenshot at 5 s"), std::string::npos) << late.err;
    EXPECT_FALSE(std::filesystem::exists(scratch / "c.png"));
}

// YULEFIND_TEST_FIXTURES has no fallback here, so the build must define it as a string literal.
std::string fixture(const char* name) {
    return std::string(YULEFIND_TEST_FIXTURES) + "/replays/" + name;
}

TEST(AppRun, ReplayFixturesDriveTheGame) {
    TempDir scratch;
    auto swipe = runYulefind({"--headless", "--data-dir", (scratch / "a").string(), "--replay",
                              fixture("loading-swipe.replay")},
                             scratch.path(), "swipe");
    ASSERT_EQ(swipe.status, 0) << swipe.err;
    EXPECT_TRUE(app_test::containsInOrder(lines(swipe.out), {"510 300", "520 310"}));

    auto menu = runYulefind({"--headless", "--data-dir", (scratch / "b").string(), "--replay",
                             fixture("menu-sound-and-play.replay")},
                            scratch.path(), "menu");
    ASSERT_EQ(menu.status, 0) << menu.err;
    // Each expected entry uses up one logged line, so naming Sound_btn_sp twice demands two
    // separate lines of it before ply_btn.
    EXPECT_TRUE(app_test::containsInOrder(lines(menu.out),
                                          {"Sound_btn_sp", "Sound_btn_sp", "ply_btn", "i = 1"}));
}

TEST(AppRun, AWindowRunPlaysTheReplayAndSavesScreenshots) {
    const char* display = std::getenv("DISPLAY");
    // An empty DISPLAY counts as unset. GTEST_SKIP returns from the test, so nothing below it
    // runs.
    if (!display || !*display) GTEST_SKIP() << "no DISPLAY: run under xvfb-run";
    TempDir scratch;
    // Real time: the swipe fixture ends at 2.5 s.
    auto r = runYulefind({"--data-dir", (scratch / "d").string(), "--replay",
                          fixture("loading-swipe.replay"), "--screenshot",
                          "2:" + (scratch / "window.png").string()},
                         scratch.path(), "window");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(app_test::containsInOrder(lines(r.out), {"GET_LEVEL_NO===0", "510 300"}));
    // No --size is given, so 1024x768 is the default; the shot at 2 s falls before the fixture
    // ends.
    EXPECT_EQ(pngSize(scratch / "window.png"), (std::pair<unsigned, unsigned>{1024, 768}));
}

TEST(AppRun, AWindowWithoutADisplayFailsWithAHint) {
    TempDir scratch;
    // env -u removes the variables for the child process alone. SDL_VIDEODRIVER goes too, because
    // it could select a video driver that needs no display.
    auto r = runYulefind({"--data-dir", (scratch / "d").string(), "--seconds", "1"}, scratch.path(),
                         "window", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
    EXPECT_EQ(r.out.find("GET_LEVEL_NO"), std::string::npos) << "the game did not start";
}

} // namespace

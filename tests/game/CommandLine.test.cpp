// The program's command line: every option, its defaults and the messages for bad input.
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using app::parseCommandLine;

// Empty paths and an unset `seconds` stand for "not given". The parser does not fill in the
// default data folder; `defaultDataDir` works that out separately.
TEST(CommandLine, NoArgumentsGiveTheDefaults) {
    auto r = parseCommandLine({});
    ASSERT_TRUE(r.ok()) << r.error;
    const app::Options& o = r.options;
    EXPECT_FALSE(o.headless);
    EXPECT_EQ(o.size, (sleigh::Size{1024, 768}));
    EXPECT_TRUE(o.dataDir.empty());
    EXPECT_TRUE(o.replayPath.empty());
    EXPECT_TRUE(o.recordPath.empty());
    // An optional rather than 0, so that "no limit given" stays distinct from a number, and 0
    // itself can be refused as input.
    EXPECT_FALSE(o.seconds.has_value());
    EXPECT_TRUE(o.screenshots.empty());
    EXPECT_FALSE(o.autoplay || o.printStore || o.quiet || o.help);
    EXPECT_TRUE(o.renderer.empty()) << "chosen by the graphics driver";
}

TEST(CommandLine, EveryOptionIsRead) {
    // Mixes the two spellings, a value as the next argument and a value after "=". `--autoplay` is
    // left out because it is refused together with `--replay`.
    auto r = parseCommandLine({"--headless", "--size", "1280x720", "--data-dir", "/tmp/d",
                               "--replay", "r.txt", "--record=out.txt", "--seconds", "12.5",
                               "--screenshot", "3:a.png", "--screenshot=10.25:dir/b:c.png",
                               "--print-store", "--quiet", "--help", "--renderer", "software"});
    ASSERT_TRUE(r.ok()) << r.error;
    const app::Options& o = r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.size, (sleigh::Size{1280, 720}));
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.replayPath, "r.txt");
    EXPECT_EQ(o.recordPath, "out.txt");
    // True only if the option is set and equal; an empty optional never equals a number.
    EXPECT_EQ(o.seconds, 12.5);
    // Repeatable, in order; only the first colon separates the time from the file.
    std::vector<app::ScreenshotRequest> shots{{3.0, "a.png"}, {10.25, "dir/b:c.png"}};
    EXPECT_EQ(o.screenshots, shots);
    // `--help` and `--print-store` do not cut the parsing short: the options after them are still
    // read.
    EXPECT_TRUE(o.printStore && o.quiet && o.help);
    EXPECT_FALSE(o.autoplay);
    EXPECT_EQ(o.renderer, "software");
    EXPECT_EQ(parseCommandLine({"--renderer=accelerated"}).options.renderer, "accelerated");
}

TEST(CommandLine, AutoplayAlone) {
    auto r = parseCommandLine({"--autoplay", "--headless"});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_TRUE(r.options.autoplay);
}

// Arguments that must be refused. Only part of the message is compared, so its remaining wording
// can change without touching the table.
struct BadCase {
    std::vector<std::string> args;
    const char* message; // a part of the message that names the problem
};

TEST(CommandLine, BadInputNamesTheProblem) {
    // Several rows sit where a lenient number parser would let input through: "5s" has trailing
    // text, "nan" and "inf" are valid floating-point spellings, and "0x768" means width 0 rather
    // than a hexadecimal number. 10000000.5 lies just above the limit of 10000000. "3:.png" ends
    // correctly but has no name before the extension.
    const std::vector<BadCase> cases{
        {{"--fullscreen"}, "unknown option '--fullscreen'"},
        {{"-h"}, "unknown option '-h'"},
        {{"headless"}, "unknown option 'headless'"},
        {{"--size"}, "--size needs a value"},
        {{"--size", "1024"}, "--size needs WxH"},
        {{"--size", "1024x"}, "--size needs WxH"},
        {{"--size", "0x768"}, "--size needs WxH"},
        {{"--size", "-5x768"}, "--size needs WxH"},
        {{"--size", "1024x768x2"}, "--size needs WxH"},
        {{"--size", "10000x768"}, "from 1 to 8192"},
        {{"--size", "10.5x768"}, "not '10.5x768'"},
        {{"--seconds", "abc"}, "--seconds needs a positive number"},
        {{"--seconds", "0"}, "--seconds needs a positive number"},
        {{"--seconds", "-3"}, "--seconds needs a positive number"},
        {{"--seconds", "5s"}, "not '5s'"},
        {{"--seconds", "nan"}, "--seconds needs a positive number"},
        {{"--seconds", "inf"}, "--seconds needs a positive number"},
        {{"--seconds", "1e303"}, "--seconds needs at most 10000000 game seconds"},
        {{"--seconds", "10000000.5"}, "not '10000000.5'"},
        {{"--screenshot", "2e302:shot.png"}, "at most 10000000 game seconds"},
        {{"--screenshot", "shot.png"}, "--screenshot needs T:FILE.png"},
        {{"--screenshot", "x:shot.png"}, "--screenshot needs T:FILE.png"},
        {{"--screenshot", "-1:shot.png"}, "--screenshot needs T:FILE.png"},
        {{"--screenshot", "3:shot.jpg"}, "not '3:shot.jpg'"},
        {{"--screenshot", "3:"}, "--screenshot needs T:FILE.png"},
        {{"--screenshot", "3:.png"}, "--screenshot needs T:FILE.png"},
        {{"--replay"}, "--replay needs a value"},
        {{"--replay", ""}, "--replay needs a non-empty value"},
        {{"--data-dir="}, "--data-dir needs a non-empty value"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--renderer", "opengl"}, "--renderer needs 'software' or 'accelerated', not 'opengl'"},
        {{"--renderer"}, "--renderer needs a value"},
        {{"--autoplay", "--replay", "r.txt"}, "--autoplay and --replay cannot be used together"},
        // What was typed is quoted with its control characters escaped: still one line.
        {{"--size", "1\n2"}, "not '1\\n2'"},
        {{"--bogus\x1b[2J"}, "unknown option '--bogus\\x1b[2J'"},
    };
    for (const auto& c : cases) {
        // The arguments joined by spaces, used only to tell which row failed.
        std::string shown;
        for (const auto& a : c.args)
            shown += a + " ";
        auto r = parseCommandLine(c.args);
        EXPECT_FALSE(r.ok()) << shown;
        // `find` gives the position of the expected part, or `npos` when it is absent; the full
        // message is printed on failure.
        EXPECT_NE(r.error.find(c.message), std::string::npos) << shown << "gave: " << r.error;
        // Holds for every row, and matters most for the "1\n2" one: its line break must appear in
        // the message as a backslash and an n, not as a real second line.
        EXPECT_EQ(r.error.find('\n'), std::string::npos) << "one line: " << r.error;
    }
}

TEST(CommandLine, DefaultDataFolder) {
    using app::defaultDataDir;
    // The first argument plays the part of XDG_DATA_HOME and the second that of the home folder.
    // Passing them in lets the test cover every combination without changing the process
    // environment.
    EXPECT_EQ(defaultDataDir("/x/data", "/home/u"), "/x/data/yulefind");
    // An unset, empty or relative XDG_DATA_HOME falls back to the home folder.
    EXPECT_EQ(defaultDataDir(nullptr, "/home/u"), "/home/u/.local/share/yulefind");
    EXPECT_EQ(defaultDataDir("", "/home/u"), "/home/u/.local/share/yulefind");
    EXPECT_EQ(defaultDataDir("rel/data", "/home/u"), "/home/u/.local/share/yulefind");
    // With neither folder usable the result is an empty path, not a relative one such as
    // ".local/share/yulefind", which would depend on the working directory. Empty strings count
    // the same as null.
    EXPECT_TRUE(defaultDataDir(nullptr, nullptr).empty());
    EXPECT_TRUE(defaultDataDir("", "").empty());
}

} // namespace

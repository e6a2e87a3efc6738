// The game program and its store file: a damaged store keeps the player's progress, a store
// in a folder that cannot be written is still read and shown, and --print-store prints one
// entry per line and says when a file could not be read whole.

#include "AppProcess.h"
#include "StoreFixtures.h"
#include "TempDir.h"
#include "app/SaveStore.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using app_test::lines;
using app_test::runYulefind;
namespace fs = std::filesystem;

// A data folder whose store holds `values` (integers; "true" for the first-run marker).
void makeStore(const fs::path& dir, const std::vector<std::pair<std::string, int>>& values) {
    auto store = sleigh::sqlite::SqliteStore::open(dir, app::saveStoreIdentity());
    store->setBool("isRunMoreThanOnce", true);
    for (const auto& [key, value] : values)
        store->setInt(key, value);
}

std::vector<std::string> printed(const fs::path& data, const fs::path& scratch,
                                 const std::string& tag, int expectedStatus) {
    auto r = runYulefind({"--print-store", "--data-dir", data.string()}, scratch, tag);
    EXPECT_EQ(r.status, expectedStatus) << r.err;
    return lines(r.out);
}

TEST(AppStore, AStoreWithABrokenKeyIndexKeepsItsProgress) {
    TempDir scratch;
    const fs::path data = scratch / "data";
    makeStore(data, {{"GET_LEVEL_NO", 10}, {"SET_LEVEL_SCORE", 85}});
    ASSERT_TRUE(breakKeyIndex(data / app::saveStoreIdentity().fileName, "isRunMoreThanOnce"));

    // Printing reads what it can, says the file is not whole, and changes nothing.
    auto print =
        runYulefind({"--print-store", "--data-dir", data.string()}, scratch.path(), "damaged");
    EXPECT_EQ(print.status, 1);
    EXPECT_EQ(lines(print.out), (std::vector<std::string>{"GET_LEVEL_NO=10", "SET_LEVEL_SCORE=85",
                                                          "isRunMoreThanOnce=true"}));
    ASSERT_EQ(lines(print.err).size(), 1u) << print.err;
    EXPECT_NE(print.err.find("integrity"), std::string::npos) << print.err;

    // The game moves the file aside, goes on from level 10 and does not start afresh.
    auto run = runYulefind({"--headless", "--seconds", "2", "--data-dir", data.string()},
                           scratch.path(), "run");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(app_test::count(lines(run.out), "GET_LEVEL_NO===10"), 1) << run.out;
    EXPECT_EQ(app_test::count(lines(run.out), "GET_LEVEL_NO===0"), 0) << run.out;
    EXPECT_NE(run.err.find(".broken-1"), std::string::npos) << run.err;
    EXPECT_EQ(printed(data, scratch.path(), "after", 0),
              (std::vector<std::string>{"GET_LEVEL_NO=10", "SET_LEVEL_SCORE=85",
                                        "isRunMoreThanOnce=true"}));
}

TEST(AppStore, PrintStoreShowsOneEntryPerLine) {
    TempDir scratch;
    const fs::path data = scratch / "data";
    makeStore(data, {{"two\nlines", 1},
                     {"k=v", 2},
                     {"back\\slash", 3},
                     {"tab\there", 4},
                     {std::string("nul\0byte", 8), 5}});
    EXPECT_EQ(printed(data, scratch.path(), "odd", 0),
              (std::vector<std::string>{"back\\\\slash=3", "isRunMoreThanOnce=true", "k\\=v=2",
                                        "nul\\x00byte=5", "tab\\there=4", "two\\nlines=1"}));
}

// Makes `dir` read-only even for root (an immutable folder); false where that is impossible.
bool makeImmutable(const fs::path& dir, bool on) {
    const std::string cmd = std::string("chattr ") + (on ? "+i " : "-i ") +
                            app_test::shellQuoted(dir.string()) + " 2>/dev/null";
    return std::system(cmd.c_str()) == 0;
}

TEST(AppStore, AStoreInAFolderThatCannotBeWrittenIsReadAndShown) {
    TempDir scratch;
    const fs::path data = scratch / "data";
    makeStore(data, {{"GET_LEVEL_NO", 3}});
    if (!makeImmutable(data, true)) GTEST_SKIP() << "this machine cannot make a folder immutable";
    EXPECT_EQ(printed(data, scratch.path(), "shown", 0),
              (std::vector<std::string>{"GET_LEVEL_NO=3", "isRunMoreThanOnce=true"}));
    // Level 1 is chosen and three objects found: three score writes, reported once.
    app_test::writeFile(scratch / "finds.replay", "12.0 tap 490 300\n15.0 tap 270 400\n"
                                                  "16.1 tap 195 598\n16.3 tap 757 445\n"
                                                  "16.5 tap 283 216\n17.0 end\n");
    auto run = runYulefind({"--headless", "--replay", (scratch / "finds.replay").string(),
                            "--data-dir", data.string()},
                           scratch.path(), "run");
    makeImmutable(data, false);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(app_test::count(lines(run.out), "GET_LEVEL_NO===3"), 1) << run.out;
    EXPECT_EQ(app_test::count(lines(run.out), "Is_Level_Score===30"), 1) << run.out;
    int notices = 0;
    for (const auto& line : lines(run.err))
        notices += line.find("key-value store") != std::string::npos ? 1 : 0;
    EXPECT_EQ(notices, 1) << run.err;
    EXPECT_NE(run.err.find("cannot be written"), std::string::npos) << run.err;
    // Nothing was written or moved.
    EXPECT_EQ(printed(data, scratch.path(), "after", 0),
              (std::vector<std::string>{"GET_LEVEL_NO=3", "isRunMoreThanOnce=true"}));
    EXPECT_FALSE(fs::exists(data / (app::saveStoreIdentity().fileName + ".broken-1")));
}

} // namespace

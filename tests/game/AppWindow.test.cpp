// The real program in a real window (needs an X server: CI runs it under Xvfb): its title,
// and every way a desktop ends it leaves a clean exit and the saved progress behind.
#include "TempDir.h"
#include "WindowedGame.h"

#include <gtest/gtest.h>

namespace {

using app_test::runYulefind;
using app_test::WindowedGame;

class AppWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!app_test::canOpenWindows()) GTEST_SKIP() << "needs DISPLAY and xdotool";
    }
    std::vector<std::string> args() const {
        return {"--quiet", "--data-dir", (scratch / "data").string()};
    }
    TempDir scratch;
};

TEST_F(AppWindow, TheWindowIsTitledWithTheGamesName) {
    WindowedGame game(args(), scratch.path());
    ASSERT_NE(game.window(), "") << game.err();
    EXPECT_EQ(app_test::capture("xdotool getwindowname " + game.window()), "Yulefind");
    game.xdotool("windowclose %w");
    EXPECT_EQ(game.wait(), 0) << game.err();
}

struct Ending {
    const char* name;
    const char* xdotool; // what the desktop does to the window
};

// Another program destroying the window used to end the game inside X's error handler.
TEST_F(AppWindow, EveryWayOfEndingTheGameExitsCleanlyAndKeepsTheProgress) {
    const Ending endings[] = {
        {"another program destroys the window", "windowclose %w"},
        {"the player presses Ctrl+Q", "key --window %w ctrl+q"},
    };
    for (const Ending& e : endings) {
        SCOPED_TRACE(e.name);
        TempDir run;
        const std::vector<std::string> a{"--quiet", "--data-dir", (run / "data").string()};
        WindowedGame game(a, run.path());
        ASSERT_NE(game.window(), "") << game.err();
        ASSERT_TRUE(game.xdotool(e.xdotool)) << game.err();
        EXPECT_EQ(game.wait(), 0) << game.err();
        EXPECT_EQ(game.err().find("X Error"), std::string::npos) << game.err();

        // The first run's keys were saved and the store reads back whole.
        auto store = runYulefind({"--print-store", "--data-dir", (run / "data").string()},
                                 run.path(), "store");
        EXPECT_EQ(store.status, 0) << store.err;
        EXPECT_EQ(store.out, "GET_LEVEL_NO=0\nisRunMoreThanOnce=true\n");
    }
}

} // namespace

// The real program in a real window (needs an X server: CI runs it under Xvfb): its title,
// and every way a desktop ends it leaves a clean exit and the saved progress behind.
#include "TempDir.h"
#include "WindowedGame.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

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
    // What the desktop does to the window. A key goes to the window with the keyboard focus, so
    // the player first gives it the focus (a killed window of another test can leave it on the
    // root, where xdotool cannot send a key at all).
    const char* xdotool;
};

// Another program destroying the window used to end the game inside X's error handler.
TEST_F(AppWindow, EveryWayOfEndingTheGameExitsCleanlyAndKeepsTheProgress) {
    const Ending endings[] = {
        {"another program destroys the window", "windowclose %w"},
        {"the player presses Ctrl+Q", "windowfocus %w key --window %w ctrl+q"},
    };
    for (const Ending& e : endings) {
        SCOPED_TRACE(e.name);
        TempDir run;
        const std::vector<std::string> a{"--quiet", "--data-dir", (run / "data").string()};
        WindowedGame game(a, run.path());
        ASSERT_NE(game.window(), "") << game.err();
        // Other tests' windows come and go on the same X server and may take the focus between
        // the focus and the key, so the desktop's action is repeated until the game has ended.
        std::optional<int> status;
        for (int attempt = 0; attempt < 10 && !status; ++attempt) {
            game.xdotool(e.xdotool);
            status = game.wait(std::chrono::seconds(3));
        }
        EXPECT_EQ(status, 0) << game.err();
        EXPECT_EQ(game.err().find("X Error"), std::string::npos) << game.err();

        // The first run's keys were saved and the store reads back whole.
        auto store = runYulefind({"--print-store", "--data-dir", (run / "data").string()},
                                 run.path(), "store");
        EXPECT_EQ(store.status, 0) << store.err;
        EXPECT_EQ(store.out, "GET_LEVEL_NO=0\nisRunMoreThanOnce=true\n");
    }
}

} // namespace

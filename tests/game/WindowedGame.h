#pragma once
/// The real game program in a real window on the test's X server, driven from outside with
/// xdotool as a player's desktop would drive it.

#include "AppProcess.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace app_test {

inline bool canOpenWindows() {
    const char* d = std::getenv("DISPLAY");
    return d && *d && std::system("command -v xdotool > /dev/null") == 0;
}

/// Runs a shell command and returns its standard output (without the last newline).
inline std::string capture(const std::string& cmd) {
    std::string out;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buf[256];
        while (fgets(buf, sizeof buf, p))
            out += buf;
        pclose(p);
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r'))
        out.pop_back();
    return out;
}

/// One windowed run of build/<preset>/yulefind. The destructor kills a run that is still going.
class WindowedGame {
  public:
    /// Starts the game with `args`; its outputs go to files in `scratch`.
    WindowedGame(const std::vector<std::string>& args, const std::filesystem::path& scratch)
        : outPath_(scratch / "windowed.stdout"), errPath_(scratch / "windowed.stderr") {
        std::string cmd = "exec " + shellQuoted(std::string(YULEFIND_BINARY_DIR) + "/yulefind");
        for (const auto& a : args)
            cmd += " " + shellQuoted(a);
        cmd += " >" + shellQuoted(outPath_.string()) + " 2>" + shellQuoted(errPath_.string()) +
               " </dev/null";
        const char* argv[] = {"/bin/sh", "-c", cmd.c_str(), nullptr};
        if (posix_spawn(&pid_, "/bin/sh", nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
            pid_ = -1;
    }
    ~WindowedGame() {
        if (pid_ > 0 && !status_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    WindowedGame(const WindowedGame&) = delete;
    WindowedGame& operator=(const WindowedGame&) = delete;

    /// The X id of the game's window once it is shown, or "" when none came within `limit`.
    /// Searching walks every window of the shared X server, and a window of another test that
    /// goes away meanwhile fails the walk, so it is tried again.
    std::string window(std::chrono::seconds limit = std::chrono::seconds(60)) {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (window_.empty() && std::chrono::steady_clock::now() < until && running()) {
            window_ = capture("xdotool search --onlyvisible --pid " + std::to_string(pid_) +
                              " 2>/dev/null | head -n 1");
            if (window_.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return window_;
    }

    /// Runs xdotool with `commands`, every "%w" standing for the game's window. A failure
    /// while the game still runs is tried again a few times: on an X server shared by many
    /// tests, xdotool fails now and then when another test's window goes away meanwhile.
    bool xdotool(std::string commands) {
        for (auto at = commands.find("%w"); at != std::string::npos; at = commands.find("%w", at))
            commands.replace(at, 2, window_);
        const std::string cmd = "xdotool " + commands + " 2>/dev/null";
        for (int attempt = 0; attempt < 5; ++attempt) {
            if (std::system(cmd.c_str()) == 0) return true;
            if (!running()) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        return false;
    }

    /// Waits for the game to end; its exit status, or nothing when it did not end within
    /// `limit` or was ended by a signal (-1).
    std::optional<int> wait(std::chrono::seconds limit = std::chrono::seconds(60)) {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (!status_ && std::chrono::steady_clock::now() < until) {
            if (!running()) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return status_;
    }

    std::string err() const { return readFile(errPath_); }
    std::string out() const { return readFile(outPath_); }

  private:
    bool running() {
        if (status_) return false;
        if (pid_ <= 0) return false;
        int raw = 0;
        if (waitpid(pid_, &raw, WNOHANG) != pid_) return true;
        status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        return false;
    }

    std::filesystem::path outPath_;
    std::filesystem::path errPath_;
    pid_t pid_ = -1;
    std::optional<int> status_;
    std::string window_;
};

} // namespace app_test

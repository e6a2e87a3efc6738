#pragma once
/// One run of the game program as a child process: its standard output read line by line as
/// it comes, its standard error caught in a file, and a SIGKILL at the moment the caller picks.

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace probes {

class ChildRun {
  public:
    /// Starts `argv[0]` with `argv` and the extra `environment` ("NAME=value") on top of this
    /// process's; standard error goes to `errPath`. started() is false when it could not start.
    ChildRun(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
             const std::string& errPath);
    ~ChildRun();
    ChildRun(const ChildRun&) = delete;
    ChildRun& operator=(const ChildRun&) = delete;

    bool started() const { return pid_ > 0; }
    /// The next whole line of standard output, waiting until `deadline` at most. Empty when
    /// none came by then or the output ended (see ended()).
    std::optional<std::string> nextLine(std::chrono::steady_clock::time_point deadline);
    /// True once standard output is closed (the program exited or closed it).
    bool ended() const { return ended_; }
    /// Sends SIGKILL now and reaps the child.
    void kill();
    /// Waits for the child's exit; its status as waitpid gives it.
    int wait();

  private:
    pid_t pid_ = -1;
    int out_ = -1;
    bool ended_ = false;
    bool reaped_ = false;
    int status_ = 0;
    std::string pending_;
};

/// Runs a program to its end and returns its standard output; `status` gets its exit code
/// (-1 when it did not exit normally).
std::string runToEnd(const std::vector<std::string>& argv, int& status);

} // namespace probes

/*
 * Starts a program with its standard output on a pipe and hands that output out line by line under
 * a deadline. The constructor sets the process id and the read end; nextLine gathers bytes in
 * pending_ and sets ended_ when the pipe closes, which is separate from the child's exit. kill and
 * wait share reaped_, so the child is collected once and its status kept.
 */
#include "ChildRun.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace probes {

namespace {

// The result points into `strings`, which must stay alive and unchanged while it is used. The
// closing null marks the end of the list for posix_spawn.
std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (std::string& s : strings)
        out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

} // namespace

ChildRun::ChildRun(const std::vector<std::string>& argv,
                   const std::vector<std::string>& environment, const std::string& errPath) {
    int pipeFds[2];
    // Close-on-exec keeps both pipe ends out of the started program; the copy made on descriptor 1
    // below does not inherit the flag and stays open.
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    std::vector<std::string> args = argv;
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e)
        env.emplace_back(*e);
    env.insert(env.end(), environment.begin(), environment.end());
    std::vector<char*> argp = pointers(args);
    std::vector<char*> envp = pointers(env);
    // posix_spawn returns an error number and may leave the id unspecified on failure, so it is
    // reset.
    if (posix_spawn(&pid_, argp[0], &actions, nullptr, argp.data(), envp.data()) != 0) pid_ = -1;
    // The parent's write end is closed as well: while it stayed open, reading would never reach
    // the end of the output.
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    out_ = pipeFds[0];
    if (pid_ <= 0) {
        ::close(out_);
        out_ = -1;
        ended_ = true;
    }
}

ChildRun::~ChildRun() {
    if (pid_ > 0 && !reaped_) kill();
    if (out_ >= 0) ::close(out_);
}

// Buffered lines are served before ended_ is looked at, so output read earlier is still returned
// after the pipe closes. A last piece without a newline is not returned.
std::optional<std::string> ChildRun::nextLine(std::chrono::steady_clock::time_point deadline) {
    for (;;) {
        if (auto nl = pending_.find('\n'); nl != std::string::npos) {
            std::string line = pending_.substr(0, nl);
            pending_.erase(0, nl + 1);
            return line;
        }
        if (ended_) return std::nullopt;
        // Recomputed on every pass, so interruptions and partial lines do not extend the deadline.
        // Less than a millisecond left rounds to 0 and counts as expired.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return std::nullopt;
        pollfd p{out_, POLLIN, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return std::nullopt;
        char buf[4096];
        const ssize_t n = ::read(out_, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ended_ = true;
            continue;
        }
        pending_.append(buf, static_cast<std::size_t>(n));
    }
}

void ChildRun::kill() {
    // Once reaped, the id may belong to another process, so no signal is sent.
    if (pid_ <= 0 || reaped_) return;
    ::kill(pid_, SIGKILL);
    wait();
}

int ChildRun::wait() {
    if (pid_ <= 0) return -1;
    if (!reaped_) {
        while (::waitpid(pid_, &status_, 0) < 0 && errno == EINTR) {
        }
        // A second waitpid would find no child; later calls return the stored status.
        reaped_ = true;
    }
    return status_;
}

std::string runToEnd(const std::vector<std::string>& argv, int& status) {
    ChildRun run(argv, {}, "/dev/null");
    std::string out;
    // Two minutes for the whole run, not for each line.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (auto line = run.nextLine(deadline))
        out += *line + "\n";
    if (!run.ended()) {
        run.kill();
        status = -1;
        return out;
    }
    const int raw = run.wait();
    // An exit with code 3 gives 3; death by a signal gives -1.
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return out;
}

} // namespace probes

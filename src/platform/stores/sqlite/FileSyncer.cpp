#include "FileSyncer.h"

#include "sleigh/Log.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <string>
#include <system_error>
#include <unistd.h>

namespace sleigh::sqlite::detail {

namespace {
// How long the thread lets writes gather before it syncs them; flush does not wait for it.
constexpr auto kGather = std::chrono::milliseconds(20);

// A WebAssembly build without threads cannot start one (and aborts trying), and its files
// live in memory or in the browser's storage, where there is no disk to wait for.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kHasThreads = false;
#else
constexpr bool kHasThreads = true;
#endif
} // namespace

FileSyncer::FileSyncer(std::filesystem::path file) : file_(std::move(file)) {
    if (!kHasThreads) return; // flush syncs on the caller's thread, which keeps the promise
    try {
        thread_ = std::thread([this] { run(); });
    } catch (const std::system_error&) {
        // No thread: flush syncs on the caller's thread instead.
    }
}

FileSyncer::~FileSyncer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
    reportFailure();
}

void FileSyncer::written() {
    {
        std::lock_guard lock(mutex_);
        ++written_;
    }
    changed_.notify_all();
    reportFailure();
}

void FileSyncer::flush() {
    if (thread_.joinable()) {
        std::unique_lock lock(mutex_);
        const std::uint64_t target = written_;
        if (synced_ < target) {
            flushWanted_ = true;
            changed_.notify_all();
            changed_.wait(lock, [&] { return synced_ >= target; });
        }
    } else if (!syncNow()) {
        const int error = errno;
        std::lock_guard lock(mutex_);
        if (failure_.empty()) failure_ = std::generic_category().message(error);
    }
    reportFailure();
}

void FileSyncer::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return stopping_ || written_ > synced_; });
        if (written_ == synced_) return; // stopping, and nothing is left to sync
        // Writes that come together (one touch finding two objects) share one sync, and a
        // write seldom meets the disk still busy with the one before.
        changed_.wait_for(lock, kGather, [&] { return stopping_ || flushWanted_; });
        flushWanted_ = false;
        const std::uint64_t target = written_;
        lock.unlock();
        const bool ok = syncNow();
        const int error = errno;
        lock.lock();
        if (!ok && failure_.empty()) failure_ = std::generic_category().message(error);
        synced_ = target;
        changed_.notify_all();
    }
}

bool FileSyncer::syncNow() {
    const int fd = ::open(file_.c_str(), O_RDONLY | O_CLOEXEC);
    // A file that is gone holds nothing to sync: SQLite removes its log only after copying
    // it into the database file and syncing that.
    if (fd < 0) return errno == ENOENT;
    const int rc = ::fdatasync(fd);
    const int error = errno;
    ::close(fd);
    errno = error;
    return rc == 0;
}

// Said on the thread that uses the store, once: the diagnostic sink is not for other threads.
void FileSyncer::reportFailure() {
    std::string failure;
    {
        std::lock_guard lock(mutex_);
        if (failure_.empty() || failureSaid_) return;
        failureSaid_ = true;
        failure = failure_;
    }
    diagnostic("key-value store: syncing %s to the disk failed (%s); the values are written "
               "but may not survive a power cut",
               file_.c_str(), failure.c_str());
}

} // namespace sleigh::sqlite::detail

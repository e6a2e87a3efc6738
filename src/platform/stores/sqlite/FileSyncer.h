#pragma once
// Syncs one file to the disk on a thread of its own, so that writers never wait for the disk.

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

namespace sleigh::sqlite::detail {

// After written(), the file is synced soon (within a few tens of milliseconds), off the
// caller's thread; flush() returns once everything written before it is on the disk. A file
// that does not exist (yet, or any more) has nothing to sync. Without a thread (it could not
// be started) flush syncs by itself.
class FileSyncer {
  public:
    explicit FileSyncer(std::filesystem::path file);
    // Syncs what is still pending, then stops the thread.
    ~FileSyncer();
    FileSyncer(const FileSyncer&) = delete;
    FileSyncer& operator=(const FileSyncer&) = delete;

    // Something was written to the file: sync it soon. Returns at once.
    void written();
    // Returns once everything written before the call is on the disk.
    void flush();

  private:
    void run();
    // Syncs the file now; false (errno says why) when the disk refused.
    bool syncNow();
    // Says once, on the caller's thread, that a sync failed.
    void reportFailure();

    const std::filesystem::path file_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::uint64_t written_ = 0; // writes announced so far
    std::uint64_t synced_ = 0;  // writes known to be on the disk
    bool stopping_ = false;
    bool flushWanted_ = false; // a flush waits: sync without letting writes gather
    std::string failure_;      // why a sync failed, empty while none has
    bool failureSaid_ = false;
    std::thread thread_;
};

} // namespace sleigh::sqlite::detail

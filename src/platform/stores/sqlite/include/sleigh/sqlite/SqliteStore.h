#pragma once
/// The native key-value store: one SQLite file in a data folder.

#include "sleigh/KeyValueStore.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;

namespace sleigh::sqlite {

namespace detail {
class FileSyncer;
}

/// Who the store file belongs to; the program passes its own.
struct StoreIdentity {
    std::string fileName;           ///< the file inside the data folder
    std::int32_t applicationId = 0; ///< written into the file header; another id is not ours
    /// How long a file locked by another process is waited for before falling back to memory.
    std::chrono::milliseconds lockPatience{5000};
};

/// What a store file holds, read without changing it.
struct StoreReading {
    std::vector<std::pair<std::string, StoreValue>> entries; ///< what could be read, by key
    std::string error; ///< empty when the whole file was read and checked
};

/// Booleans and integers in one SQLite file (WAL journal). Every set is committed before it
/// returns, so it survives a killed process; the store then syncs it to the disk on a thread of
/// its own, and flush returns once every earlier set is on the disk (survives a power cut).
///
/// A missing file reads as empty. A file that is damaged or not ours is moved aside (never
/// deleted) and a new store begins with every value the old file still yields, in one
/// diagnostic. A file that can be read but not written (a read-only folder) is read, and this
/// session's sets are kept in memory (said once, at the first set). A file locked by another
/// process is waited for; when nothing can be used the store works in memory and says so.
class SqliteStore final : public KeyValueStore {
  public:
    /// Opens or creates `identity.fileName` in `dataDir` (the folder is created if missing).
    /// Never fails (see the class comment).
    static std::unique_ptr<SqliteStore> open(const std::filesystem::path& dataDir,
                                             const StoreIdentity& identity);
    /// Reads a store file read-only (for printing it): never moves, creates or changes a file.
    static StoreReading read(const std::filesystem::path& file, const StoreIdentity& identity);
    ~SqliteStore() override;

    std::optional<StoreValue> find(const std::string& key) const override;
    void set(const std::string& key, StoreValue value) override;
    /// Waits until every earlier set is synced to the disk (at once when all are).
    void flush() override;
    std::vector<std::pair<std::string, StoreValue>> all() const override;

    /// The file that sets are written to, or empty when they are kept in memory.
    const std::filesystem::path& path() const { return path_; }

  private:
    SqliteStore() = default;
    void openFile(const std::filesystem::path& file);
    bool openReadOnly(const std::filesystem::path& file, const std::string& why);
    void openMemory(const std::vector<std::pair<std::string, StoreValue>>& seed);
    void failedRead(const char* what) const;

    StoreIdentity identity_;
    sqlite3* db_ = nullptr;
    std::filesystem::path path_;
    std::string unsavedNotice_; ///< said once, at the first set that stays in memory
    std::unique_ptr<detail::FileSyncer> syncer_; ///< syncs the log; null while in memory
};

} // namespace sleigh::sqlite

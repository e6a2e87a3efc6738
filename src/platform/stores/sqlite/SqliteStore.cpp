#include "sleigh/sqlite/SqliteStore.h"

#include "FileSyncer.h"
#include "SqliteDetail.h"

#include "sleigh/Log.h"

#include <system_error>
#include <thread>

namespace sleigh::sqlite {

using namespace detail;

namespace {

// How long one statement waits for another process's lock, and the pause between two tries
// of opening a busy file.
constexpr int kBusyWaitMs = 1000;
constexpr auto kRetryPause = std::chrono::milliseconds(20);

} // namespace

SqliteStore::~SqliteStore() {
    syncer_.reset(); // what was set reaches the disk before the file is closed
    sqlite3_close_v2(db_);
}

void SqliteStore::openMemory(const std::vector<std::pair<std::string, StoreValue>>& seed) {
    syncer_.reset();
    sqlite3_close_v2(db_);
    db_ = nullptr;
    path_.clear();
    if (sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        diagnostic("key-value store: cannot create an in-memory database: %s",
                   db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory");
        sqlite3_close_v2(db_);
        db_ = nullptr; // every call then reads nothing and ignores writes
        return;
    }
    std::string error;
    if (!exec(db_, kSchema, error)) {
        diagnostic("key-value store: cannot set up the in-memory database: %s", error.c_str());
    }
    for (const auto& [key, value] : seed)
        writeRow(db_, key, value);
}

std::unique_ptr<SqliteStore> SqliteStore::open(const std::filesystem::path& dataDir,
                                               const StoreIdentity& identity) {
    std::unique_ptr<SqliteStore> store(new SqliteStore());
    store->identity_ = identity;
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec || !std::filesystem::is_directory(dataDir, ec)) {
        diagnostic("key-value store: data folder %s cannot be used (%s); progress is kept in "
                   "memory only",
                   dataDir.c_str(), ec ? ec.message().c_str() : "not a folder");
        store->openMemory({});
        return store;
    }
    store->openFile(dataDir / identity.fileName);
    return store;
}

StoreReading SqliteStore::read(const std::filesystem::path& file, const StoreIdentity& identity) {
    return readStoreFile(file, identity.applicationId);
}

void SqliteStore::openFile(const std::filesystem::path& file) {
    // Another copy of the program may be setting the file up or writing; its locks last
    // milliseconds, so a busy file is tried again until the deadline before giving up.
    const auto deadline = std::chrono::steady_clock::now() + identity_.lockPatience;
    std::vector<std::pair<std::string, StoreValue>> carried;
    bool movedAside = false;
    for (;;) {
        std::error_code ec;
        const bool existed = std::filesystem::exists(file, ec);
        std::string error;
        OpenResult result = OpenResult::Broken;
        if (existed && !std::filesystem::is_regular_file(file, ec)) {
            error = "not a regular file";
        } else if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                   nullptr) != SQLITE_OK) {
            error = db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
            result = existed ? OpenResult::ReadOnly : OpenResult::Unusable;
        } else {
            sqlite3_busy_timeout(db_, kBusyWaitMs);
            result = prepareFile(db_, identity_.applicationId, error);
        }
        // Without a file before, a failure cannot be the file's fault, and there is nothing
        // to read.
        if (!existed && (result == OpenResult::Broken || result == OpenResult::ReadOnly))
            result = OpenResult::Unusable;
        // A second broken file right after the first was moved aside is not ours to judge.
        if (result == OpenResult::Broken && movedAside) result = OpenResult::Unusable;
        if (result == OpenResult::Ok) {
            path_ = file;
            std::filesystem::path log = file;
            syncer_ = std::make_unique<FileSyncer>(log += "-wal");
            for (const auto& [key, value] : carried) {
                if (writeRow(db_, key, value)) syncer_->written();
            }
            syncer_->flush(); // the rescued values go to the disk at once
            return;
        }
        sqlite3_close_v2(db_);
        db_ = nullptr;
        if (result == OpenResult::Busy && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(kRetryPause);
            continue;
        }
        if (result == OpenResult::ReadOnly && openReadOnly(file, error)) return;
        if (result != OpenResult::Broken) {
            diagnostic("key-value store: %s cannot be used (%s); progress is kept in memory only",
                       file.c_str(), error.c_str());
            openMemory({});
            return;
        }
        std::filesystem::path aside = moveAside(file);
        if (aside.empty()) {
            diagnostic("key-value store: %s is unreadable (%s) and could not be moved aside; "
                       "it is left untouched and progress is kept in memory only",
                       file.c_str(), error.c_str());
            openMemory({});
            return;
        }
        // Whatever the old file still yields goes on in the new one.
        carried = readStoreFile(aside, identity_.applicationId).entries;
        diagnostic("key-value store: %s is unreadable (%s); moved it to %s and started a new "
                   "store with the %zu values it still held",
                   file.c_str(), error.c_str(), aside.c_str(), carried.size());
        movedAside = true;
    }
}

bool SqliteStore::openReadOnly(const std::filesystem::path& file, const std::string& why) {
    StoreReading reading = readStoreFile(file, identity_.applicationId);
    if (!reading.error.empty()) return false;
    openMemory(reading.entries);
    unsavedNotice_ = "key-value store: " + file.string() + " cannot be written (" + why +
                     "); this session's changes are kept in memory only";
    return true;
}

// A read that fails after a good open (the disk went bad under the running game) must not
// read as a missing key: the game would take a fresh start and write it over real progress.
// The file is left as it is, and the session goes on in memory with what it still yields.
void SqliteStore::failedRead(const char* what) const {
    diagnostic("key-value store: reading %s from %s failed (%s); the file is left as it is and "
               "this session's changes are kept in memory only",
               what, path_.c_str(), sqlite3_errmsg(db_));
    const std::filesystem::path file = path_;
    auto* self = const_cast<SqliteStore*>(this);
    self->openMemory(readStoreFile(file, identity_.applicationId).entries);
}

std::optional<StoreValue> SqliteStore::find(const std::string& key) const {
    for (int attempt = 0; attempt < 2; ++attempt) {
        Statement s(db_, "SELECT kind, value FROM kv WHERE key = ?1");
        if (!s.ok()) return std::nullopt;
        s.bindText(1, key);
        const int rc = s.step();
        if (rc == SQLITE_ROW)
            return StoreValue{kindOf(sqlite3_column_int(s.get(), 0)),
                              sqlite3_column_int64(s.get(), 1)};
        if (rc == SQLITE_DONE || path_.empty()) return std::nullopt;
        failedRead(("\"" + key + "\"").c_str());
    }
    return std::nullopt;
}

void SqliteStore::set(const std::string& key, StoreValue value) {
    if (db_ == nullptr) return;
    if (!unsavedNotice_.empty()) {
        diagnostic("%s", unsavedNotice_.c_str());
        unsavedNotice_.clear();
    }
    // One autocommitted statement: in the log when it returns, so a killed process keeps it;
    // the log reaches the disk on the syncer's thread, and the caller never waits for the disk.
    if (writeRow(db_, key, value) && syncer_) syncer_->written();
}

void SqliteStore::flush() {
    if (syncer_) syncer_->flush();
}

std::vector<std::pair<std::string, StoreValue>> SqliteStore::all() const {
    for (int attempt = 0; attempt < 2; ++attempt) {
        std::string error;
        auto rows = readRows(db_, "SELECT key, kind, value FROM kv ORDER BY key", error);
        if (error.empty() || path_.empty()) return rows;
        failedRead("the keys");
    }
    return {};
}

} // namespace sleigh::sqlite

#pragma once
// Small helpers over the SQLite C interface, shared by the store's files.

#include "sleigh/KeyValueStore.h"
#include "sleigh/sqlite/SqliteStore.h"

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sleigh::sqlite::detail {

// Table and column kinds of the file format; files already on players' disks rely on both.
constexpr const char* kSchema = "CREATE TABLE IF NOT EXISTS kv ("
                                "key TEXT PRIMARY KEY NOT NULL, "
                                "kind INTEGER NOT NULL, "
                                "value INTEGER NOT NULL)";
constexpr int kKindBool = 0;
constexpr int kKindInt = 1;

inline StoreValue::Kind kindOf(int column) {
    return column == kKindBool ? StoreValue::Kind::Bool : StoreValue::Kind::Int;
}

// One prepared statement, finalized on every path out of the caller.
class Statement {
  public:
    Statement(sqlite3* db, const char* sql) {
        if (db != nullptr) sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool ok() const { return stmt_ != nullptr; }
    sqlite3_stmt* get() const { return stmt_; }
    void bindText(int index, const std::string& text) {
        sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT);
    }
    int step() { return stmt_ != nullptr ? sqlite3_step(stmt_) : SQLITE_MISUSE; }
    std::string text(int column) const {
        const unsigned char* t = sqlite3_column_text(stmt_, column);
        const int n = sqlite3_column_bytes(stmt_, column);
        return t != nullptr ? std::string(reinterpret_cast<const char*>(t), n) : std::string();
    }

  private:
    sqlite3_stmt* stmt_ = nullptr;
};

// Runs `sql`; on failure `error` holds SQLite's message.
bool exec(sqlite3* db, const char* sql, std::string& error);
// The one integer that `sql` yields, or nullopt with `error` set.
std::optional<std::int64_t> singleInteger(sqlite3* db, const char* sql, std::string& error);
// Writes one key in its own autocommitted statement; false with one diagnostic on failure.
bool writeRow(sqlite3* db, const std::string& key, StoreValue value);
// Every row of the table in the order SQLite yields them, as far as they can be read; `error`
// says why the reading stopped early (empty when it reached the end).
std::vector<std::pair<std::string, StoreValue>> readRows(sqlite3* db, const char* sql,
                                                         std::string& error);

// Why a file could not be used as a store.
enum class OpenResult {
    Ok,
    Broken,   // the file is not a store of ours or is damaged: moved aside
    ReadOnly, // the file may be fine but cannot be written here: read, sets kept in memory
    Unusable, // the file may be fine but cannot be used now: left alone, memory only
    Busy,     // another process holds a lock for now: tried again for a while
};

// Checks that the open file is ours (or empty) and sets it up for durable writes.
OpenResult prepareFile(sqlite3* db, std::int32_t applicationId, std::string& error);
// Reads a store file without changing it: read-only, or immutable where even a reader could
// not make the journal's shared-memory file.
StoreReading readStoreFile(const std::filesystem::path& file, std::int32_t applicationId);
// Moves `file` (with its journal files) to the first free "<name>.broken-N"; empty on failure.
std::filesystem::path moveAside(const std::filesystem::path& file);

} // namespace sleigh::sqlite::detail

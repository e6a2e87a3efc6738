#include "sleigh/KeyValueStore.h"

#include "sleigh/Log.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdint>
#include <optional>
#include <system_error>
#include <thread>

namespace sleigh {

namespace {

// Written into the file header (PRAGMA application_id) so that a file we did not make is
// recognised and moved aside instead of being written into. "YULE" in ASCII.
constexpr int kApplicationId = 0x59554C45;

// How long a store locked by another process is waited for, in all, before the session falls
// back to memory; how long one statement waits for a lock; the pause between two tries.
constexpr auto kLockPatience = std::chrono::seconds(5);
constexpr int kBusyWaitMs = 1000;
constexpr auto kRetryPause = std::chrono::milliseconds(20);

enum class Kind : int { Bool = 0, Int = 1 };

constexpr const char* kSchema = "CREATE TABLE IF NOT EXISTS kv ("
                                "key TEXT PRIMARY KEY NOT NULL, "
                                "kind INTEGER NOT NULL, "
                                "value INTEGER NOT NULL)";

// One prepared statement, finalized on every path out of the caller.
class Statement {
  public:
    Statement(sqlite3* db, const char* sql) : db_(db) {
        if (db_ != nullptr) sqlite3_prepare_v2(db_, sql, -1, &stmt_, nullptr);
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

  private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

bool exec(sqlite3* db, const char* sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    error = message != nullptr ? message : sqlite3_errmsg(db);
    sqlite3_free(message);
    return false;
}

std::optional<std::int64_t> singleInteger(sqlite3* db, const char* sql, std::string& error) {
    Statement s(db, sql);
    if (!s.ok() || s.step() != SQLITE_ROW) {
        error = sqlite3_errmsg(db);
        return std::nullopt;
    }
    return sqlite3_column_int64(s.get(), 0);
}

// Why a file could not be used: Broken means the file itself is not a store of ours (so it is
// moved aside); Unusable means the file may be fine but we cannot write here (so it is left
// alone and the session runs in memory); Busy means another process holds a lock on it for
// now (so opening is tried again for a while).
enum class OpenResult { Ok, Broken, Unusable, Busy };

// A failed statement blames the file only when SQLite says the file is damaged or not a
// database. Anything else (busy, locked, out of memory, an I/O error) may pass, and moving a
// live store of another running instance aside would lose that player's progress.
OpenResult failure(sqlite3* db) {
    const int code = sqlite3_errcode(db) & 0xff;
    if (code == SQLITE_NOTADB || code == SQLITE_CORRUPT) return OpenResult::Broken;
    if (code == SQLITE_BUSY || code == SQLITE_LOCKED) return OpenResult::Busy;
    return OpenResult::Unusable;
}

// Ends the transaction a failed step left open; there is nothing in it to keep.
void rollback(sqlite3* db) {
    if (sqlite3_get_autocommit(db) == 0) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
}

// What one committed state of the file holds.
enum class Content { Empty, Ours };

// Every page is checked, indexes against their table too: a damaged key index would
// otherwise hide stored keys, and the game would take a fresh start over real progress.
OpenResult checkIntegrity(sqlite3* db, std::string& error) {
    Statement check(db, "PRAGMA integrity_check(1)");
    if (!check.ok() || check.step() != SQLITE_ROW) {
        error = sqlite3_errmsg(db);
        return failure(db);
    }
    const unsigned char* text = sqlite3_column_text(check.get(), 0);
    if (text == nullptr || std::string(reinterpret_cast<const char*>(text)) != "ok") {
        error = "integrity check failed";
        if (text != nullptr) error += std::string(": ") + reinterpret_cast<const char*>(text);
        return OpenResult::Broken;
    }
    return OpenResult::Ok;
}

// Looks at the file inside the transaction the caller opened, so that the header id, the
// schema and the pages all belong to one committed state: a store that another process is
// creating is seen either empty or complete, never half made.
OpenResult inspect(sqlite3* db, Content& content, std::string& error) {
    // Reading the header is the first access; a file that is not SQLite fails here.
    std::optional<std::int64_t> id = singleInteger(db, "PRAGMA application_id", error);
    if (!id) return failure(db);
    std::optional<std::int64_t> objects =
        singleInteger(db, "SELECT count(*) FROM sqlite_master", error);
    if (!objects) return failure(db);
    if (*id == 0 && *objects == 0) {
        content = Content::Empty;
        return OpenResult::Ok;
    }
    if (*id != kApplicationId) {
        error = "not a Yulefind store (foreign SQLite database)";
        return OpenResult::Broken;
    }
    content = Content::Ours;
    return checkIntegrity(db, error);
}

// Runs inspect in a read transaction of its own.
OpenResult inspectCommitted(sqlite3* db, Content& content, std::string& error) {
    if (!exec(db, "BEGIN", error)) return failure(db);
    const OpenResult result = inspect(db, content, error);
    rollback(db);
    return result;
}

// Gives an empty file the id and the table in one exclusive transaction, looking again
// first: another process may have made the store since this one looked.
OpenResult create(sqlite3* db, std::string& error) {
    if (!exec(db, "BEGIN EXCLUSIVE", error)) return failure(db);
    Content content = Content::Empty;
    OpenResult result = inspect(db, content, error);
    if (result == OpenResult::Ok && content == Content::Empty) {
        const std::string setId = "PRAGMA application_id=" + std::to_string(kApplicationId);
        if (!exec(db, setId.c_str(), error) || !exec(db, kSchema, error)) result = failure(db);
    }
    if (result == OpenResult::Ok && !exec(db, "COMMIT", error)) result = failure(db);
    rollback(db);
    return result;
}

// WAL with synchronous=FULL: each committed set is synced to the log before it returns.
// Switching the journal needs the file to itself for a moment; SQLite reports a busy file
// here without waiting, so the caller tries again.
OpenResult useWal(sqlite3* db, std::string& error) {
    std::optional<std::string> mode;
    {
        Statement s(db, "PRAGMA journal_mode=WAL");
        if (s.ok() && s.step() == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(s.get(), 0);
            mode = text != nullptr ? reinterpret_cast<const char*>(text) : "";
        }
    }
    if (!mode) {
        error = sqlite3_errmsg(db);
        return failure(db);
    }
    if (*mode != "wal") {
        error = "the journal stays in " + *mode + " mode";
        return OpenResult::Busy;
    }
    return exec(db, "PRAGMA synchronous=FULL", error) ? OpenResult::Ok : failure(db);
}

// Checks that the open file is ours (or empty) and sets it up for durable writes.
OpenResult prepareFile(sqlite3* db, std::string& error) {
    Content content = Content::Empty;
    OpenResult result = inspectCommitted(db, content, error);
    if (result != OpenResult::Ok) return result;
    // SQLite quietly opens a write-protected file read-only; every set would then fail.
    if (sqlite3_db_readonly(db, "main") == 1) {
        error = "the file is read-only";
        return OpenResult::Unusable;
    }
    if (content == Content::Empty && (result = create(db, error)) != OpenResult::Ok) {
        return result;
    }
    if ((result = useWal(db, error)) != OpenResult::Ok) return result;
    // A file of ours must have the table with the expected columns.
    Statement probe(db, "SELECT key, kind, value FROM kv LIMIT 1");
    if (!probe.ok()) {
        error = sqlite3_errmsg(db);
        return OpenResult::Broken;
    }
    return OpenResult::Ok;
}

// The first free "<name>.broken-N" beside `file`.
std::filesystem::path brokenName(const std::filesystem::path& file) {
    std::error_code ec;
    for (int n = 1;; ++n) {
        std::filesystem::path candidate = file;
        candidate += ".broken-" + std::to_string(n);
        if (!std::filesystem::exists(candidate, ec) && !ec) return candidate;
        if (ec || n == INT_MAX) return {};
    }
}

// Moves `file` (and its journal files, which belong with it) to a free broken name.
// Nothing is ever deleted: the player's data may still be recoverable by hand.
std::filesystem::path moveAside(const std::filesystem::path& file) {
    std::filesystem::path target = brokenName(file);
    if (target.empty()) return {};
    std::error_code ec;
    std::filesystem::rename(file, target, ec);
    if (ec) return {};
    for (const char* suffix : {"-wal", "-shm"}) {
        std::filesystem::path from = file, to = target;
        from += suffix;
        to += suffix;
        if (std::filesystem::exists(from, ec)) std::filesystem::rename(from, to, ec);
    }
    return target;
}

int clampToInt(std::int64_t v) {
    return static_cast<int>(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX));
}

} // namespace

KeyValueStore::~KeyValueStore() {
    sqlite3_close_v2(db_);
}

std::unique_ptr<KeyValueStore> KeyValueStore::inMemory() {
    std::unique_ptr<KeyValueStore> store(new KeyValueStore());
    if (sqlite3_open_v2(":memory:", &store->db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK) {
        diagnostic("key-value store: cannot create an in-memory database: %s",
                   store->db_ != nullptr ? sqlite3_errmsg(store->db_) : "out of memory");
        sqlite3_close_v2(store->db_);
        store->db_ = nullptr; // every call then reads defaults and ignores writes
        return store;
    }
    std::string error;
    if (!exec(store->db_, kSchema, error)) {
        diagnostic("key-value store: cannot set up the in-memory database: %s", error.c_str());
    }
    return store;
}

std::unique_ptr<KeyValueStore> KeyValueStore::open(const std::filesystem::path& dataDir) {
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec || !std::filesystem::is_directory(dataDir, ec)) {
        diagnostic("key-value store: data folder %s cannot be used (%s); progress is kept in "
                   "memory only",
                   dataDir.c_str(), ec ? ec.message().c_str() : "not a folder");
        return inMemory();
    }
    const std::filesystem::path file = dataDir / kFileName;
    std::unique_ptr<KeyValueStore> store(new KeyValueStore());
    if (store->openFile(file)) return store;
    return inMemory();
}

bool KeyValueStore::openFile(const std::filesystem::path& file) {
    // Another copy of the program may be setting the file up or writing; its locks last
    // milliseconds, so a busy file is tried again until the deadline before giving up.
    const auto deadline = std::chrono::steady_clock::now() + kLockPatience;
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
            result = existed ? OpenResult::Broken : OpenResult::Unusable;
        } else {
            sqlite3_busy_timeout(db_, kBusyWaitMs);
            result = prepareFile(db_, error);
            // Without a file before, a failure cannot be the file's fault.
            if (result == OpenResult::Broken && !existed) result = OpenResult::Unusable;
        }
        if (result == OpenResult::Ok) {
            path_ = file;
            return true;
        }
        sqlite3_close_v2(db_);
        db_ = nullptr;
        if (result == OpenResult::Busy && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(kRetryPause);
            continue;
        }
        // A second broken file right after the first was moved aside is not ours to judge.
        if (result == OpenResult::Broken && movedAside) result = OpenResult::Unusable;
        if (result != OpenResult::Broken) {
            diagnostic("key-value store: %s cannot be used (%s); progress is kept in memory only",
                       file.c_str(), error.c_str());
            return false;
        }
        std::filesystem::path aside = moveAside(file);
        if (aside.empty()) {
            diagnostic("key-value store: %s is unreadable (%s) and could not be moved aside; "
                       "it is left untouched and progress is kept in memory only",
                       file.c_str(), error.c_str());
            return false;
        }
        diagnostic("key-value store: %s is unreadable (%s); moved it to %s and started a new "
                   "store",
                   file.c_str(), error.c_str(), aside.c_str());
        movedAside = true;
    }
}

namespace {

struct Row {
    Kind kind;
    std::int64_t value;
};

std::optional<Row> readRow(sqlite3* db, const std::string& key) {
    Statement s(db, "SELECT kind, value FROM kv WHERE key = ?1");
    if (!s.ok()) return std::nullopt;
    s.bindText(1, key);
    int rc = s.step();
    if (rc == SQLITE_ROW) {
        return Row{static_cast<Kind>(sqlite3_column_int(s.get(), 0)),
                   sqlite3_column_int64(s.get(), 1)};
    }
    if (rc != SQLITE_DONE) {
        diagnostic("key-value store: reading \"%s\" failed: %s", key.c_str(), sqlite3_errmsg(db));
    }
    return std::nullopt;
}

void writeRow(sqlite3* db, const std::string& key, Kind kind, std::int64_t value) {
    if (db == nullptr) return;
    // One autocommitted statement: durable (synced) when sqlite3_step returns.
    Statement s(db, "INSERT INTO kv (key, kind, value) VALUES (?1, ?2, ?3) "
                    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
    if (s.ok()) {
        s.bindText(1, key);
        sqlite3_bind_int(s.get(), 2, static_cast<int>(kind));
        sqlite3_bind_int64(s.get(), 3, value);
    }
    if (s.step() != SQLITE_DONE) {
        diagnostic("key-value store: writing \"%s\" failed: %s", key.c_str(), sqlite3_errmsg(db));
    }
}

} // namespace

bool KeyValueStore::getBool(const std::string& key, bool defaultValue) const {
    std::optional<Row> row = readRow(db_, key);
    return row ? row->value != 0 : defaultValue;
}

int KeyValueStore::getInt(const std::string& key, int defaultValue) const {
    std::optional<Row> row = readRow(db_, key);
    if (!row) return defaultValue;
    if (row->kind == Kind::Bool) return row->value != 0 ? 1 : 0;
    return clampToInt(row->value);
}

void KeyValueStore::setBool(const std::string& key, bool value) {
    writeRow(db_, key, Kind::Bool, value ? 1 : 0);
}

void KeyValueStore::setInt(const std::string& key, int value) {
    writeRow(db_, key, Kind::Int, value);
}

bool KeyValueStore::has(const std::string& key) const {
    return readRow(db_, key).has_value();
}

void KeyValueStore::flush() {
    if (db_ == nullptr || path_.empty()) return;
    int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr);
    if (rc != SQLITE_OK && rc != SQLITE_BUSY) {
        diagnostic("key-value store: checkpoint of %s failed: %s", path_.c_str(),
                   sqlite3_errmsg(db_));
    }
}

std::vector<std::pair<std::string, std::string>> KeyValueStore::entries() const {
    std::vector<std::pair<std::string, std::string>> out;
    Statement s(db_, "SELECT key, kind, value FROM kv ORDER BY key");
    if (!s.ok()) return out;
    while (s.step() == SQLITE_ROW) {
        const unsigned char* key = sqlite3_column_text(s.get(), 0);
        const auto kind = static_cast<Kind>(sqlite3_column_int(s.get(), 1));
        const std::int64_t value = sqlite3_column_int64(s.get(), 2);
        std::string text = kind == Kind::Bool ? (value != 0 ? "true" : "false")
                                              : std::to_string(clampToInt(value));
        out.emplace_back(key != nullptr ? reinterpret_cast<const char*>(key) : "", std::move(text));
    }
    return out;
}

} // namespace sleigh

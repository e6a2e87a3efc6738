// Opening, checking, reading and moving aside the store file.

#include "SqliteDetail.h"

#include "sleigh/Log.h"

#include <algorithm>
#include <climits>
#include <system_error>

namespace sleigh::sqlite::detail {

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

bool writeRow(sqlite3* db, const std::string& key, StoreValue value) {
    Statement s(db, "INSERT INTO kv (key, kind, value) VALUES (?1, ?2, ?3) "
                    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
    if (s.ok()) {
        s.bindText(1, key);
        sqlite3_bind_int(s.get(), 2, value.kind == StoreValue::Kind::Bool ? kKindBool : kKindInt);
        sqlite3_bind_int64(s.get(), 3, value.number);
    }
    if (s.step() == SQLITE_DONE) return true;
    diagnostic("key-value store: writing \"%s\" failed: %s", key.c_str(), sqlite3_errmsg(db));
    return false;
}

std::vector<std::pair<std::string, StoreValue>> readRows(sqlite3* db, const char* sql,
                                                         std::string& error) {
    std::vector<std::pair<std::string, StoreValue>> rows;
    Statement s(db, sql);
    int rc = s.step();
    for (; rc == SQLITE_ROW; rc = s.step()) {
        rows.emplace_back(s.text(0), StoreValue{kindOf(sqlite3_column_int(s.get(), 1)),
                                                sqlite3_column_int64(s.get(), 2)});
    }
    if (rc != SQLITE_DONE) error = sqlite3_errmsg(db);
    return rows;
}

namespace {

// A failed statement blames the file only when SQLite says the file is damaged or not a
// database. Anything else (busy, locked, out of memory, an I/O error) may pass, and moving a
// live store of another running instance aside would lose that player's progress.
OpenResult failure(sqlite3* db) {
    switch (sqlite3_errcode(db) & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return OpenResult::Broken;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return OpenResult::Busy;
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN: // the journal's files cannot be made beside the store
        return OpenResult::ReadOnly;
    default:
        return OpenResult::Unusable;
    }
}

// Ends the transaction a failed step left open; there is nothing in it to keep.
void rollback(sqlite3* db) {
    if (sqlite3_get_autocommit(db) == 0) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
}

// Every page is checked, indexes against their table too: a damaged key index would
// otherwise hide stored keys, and the game would take a fresh start over real progress.
OpenResult checkIntegrity(sqlite3* db, std::string& error) {
    Statement check(db, "PRAGMA integrity_check(1)");
    if (!check.ok() || check.step() != SQLITE_ROW) {
        error = sqlite3_errmsg(db);
        return failure(db);
    }
    const std::string verdict = check.text(0);
    if (verdict == "ok") return OpenResult::Ok;
    error = "integrity check failed: " + verdict;
    return OpenResult::Broken;
}

// What one committed state of the file holds.
enum class Content { Empty, Ours };

// Looks at the file inside the transaction the caller opened, so that the header id, the
// schema and the pages all belong to one committed state: a store that another process is
// creating is seen either empty or complete, never half made.
OpenResult inspect(sqlite3* db, std::int32_t applicationId, Content& content, std::string& error) {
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
    if (*id != applicationId) {
        error = "not a store of this program (another SQLite database)";
        return OpenResult::Broken;
    }
    content = Content::Ours;
    return checkIntegrity(db, error);
}

// Gives an empty file the id and the table in one exclusive transaction, looking again
// first: another process may have made the store since this one looked.
OpenResult create(sqlite3* db, std::int32_t applicationId, std::string& error) {
    if (!exec(db, "BEGIN EXCLUSIVE", error)) return failure(db);
    Content content = Content::Empty;
    OpenResult result = inspect(db, applicationId, content, error);
    if (result == OpenResult::Ok && content == Content::Empty) {
        const std::string setId = "PRAGMA application_id=" + std::to_string(applicationId);
        if (!exec(db, setId.c_str(), error) || !exec(db, kSchema, error)) result = failure(db);
    }
    if (result == OpenResult::Ok && !exec(db, "COMMIT", error)) result = failure(db);
    rollback(db);
    return result;
}

// WAL with synchronous=NORMAL: a committed set is written to the log before it returns (a
// killed process keeps it) but not waited for on the disk; the store syncs the log itself, off
// the game's thread, and flush waits for that. Checkpoints still sync the log and the file, so
// the file stays whole after a power cut. Switching the journal needs the file to itself for a
// moment; SQLite reports a busy file here without waiting, so the caller tries again.
OpenResult useWal(sqlite3* db, std::string& error) {
    std::optional<std::string> mode;
    {
        Statement s(db, "PRAGMA journal_mode=WAL");
        if (s.ok() && s.step() == SQLITE_ROW) mode = s.text(0);
    }
    if (!mode) {
        error = sqlite3_errmsg(db);
        return failure(db);
    }
    if (*mode != "wal") {
        error = "the journal stays in " + *mode + " mode";
        return OpenResult::Busy;
    }
    return exec(db, "PRAGMA synchronous=NORMAL", error) ? OpenResult::Ok : failure(db);
}

} // namespace

OpenResult prepareFile(sqlite3* db, std::int32_t applicationId, std::string& error) {
    Content content = Content::Empty;
    if (!exec(db, "BEGIN", error)) return failure(db);
    OpenResult result = inspect(db, applicationId, content, error);
    rollback(db);
    if (result != OpenResult::Ok) return result;
    // SQLite quietly opens a write-protected file read-only; every set would then fail.
    if (sqlite3_db_readonly(db, "main") == 1) {
        error = "the file is read-only";
        return OpenResult::ReadOnly;
    }
    if (content == Content::Empty && (result = create(db, applicationId, error)) != OpenResult::Ok)
        return result;
    if ((result = useWal(db, error)) != OpenResult::Ok) return result;
    // A file of ours must have the table with the expected columns.
    Statement probe(db, "SELECT key, kind, value FROM kv LIMIT 1");
    if (!probe.ok()) {
        error = sqlite3_errmsg(db);
        return OpenResult::Broken;
    }
    return OpenResult::Ok;
}

namespace {

// "file:" URI of `file` with `query`; the characters a URI gives a meaning are escaped.
std::string uriOf(const std::filesystem::path& file, const char* query) {
    std::string uri = "file:";
    for (char c : file.string()) {
        if (c == '%' || c == '?' || c == '#') {
            static const char* hex = "0123456789ABCDEF";
            const auto byte = static_cast<unsigned char>(c);
            uri += '%';
            uri += hex[byte >> 4];
            uri += hex[byte & 0xf];
        } else {
            uri += c;
        }
    }
    return uri + "?" + query;
}

// One read of the whole file through a connection opened with `query`.
StoreReading readWith(const std::filesystem::path& file, const char* query,
                      std::int32_t applicationId, int& code) {
    StoreReading reading;
    sqlite3* db = nullptr;
    const std::string uri = uriOf(file, query);
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) !=
        SQLITE_OK) {
        reading.error = db != nullptr ? sqlite3_errmsg(db) : "out of memory";
        code = db != nullptr ? sqlite3_errcode(db) & 0xff : SQLITE_NOMEM;
        sqlite3_close_v2(db);
        return reading;
    }
    sqlite3_busy_timeout(db, 1000);
    std::string error;
    Content content = Content::Empty;
    OpenResult inspected = OpenResult::Unusable;
    if (exec(db, "BEGIN", error)) {
        inspected = inspect(db, applicationId, content, error);
        // A damaged store still yields what its table holds; a foreign file yields nothing.
        if (inspected == OpenResult::Ok ||
            (inspected == OpenResult::Broken && content == Content::Ours)) {
            std::string rowError;
            if (content == Content::Ours)
                reading.entries = readRows(db, "SELECT key, kind, value FROM kv", rowError);
            if (error.empty()) error = rowError;
        }
    }
    code = sqlite3_errcode(db) & 0xff;
    rollback(db);
    sqlite3_close_v2(db);
    reading.error = error;
    std::sort(reading.entries.begin(), reading.entries.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    return reading;
}

} // namespace

StoreReading readStoreFile(const std::filesystem::path& file, std::int32_t applicationId) {
    int code = SQLITE_OK;
    StoreReading reading = readWith(file, "mode=ro", applicationId, code);
    // In a folder where not even the journal's shared-memory file can be made, the file can
    // only be read as it stands on disk.
    if (code == SQLITE_CANTOPEN) reading = readWith(file, "immutable=1", applicationId, code);
    return reading;
}

namespace {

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

} // namespace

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

} // namespace sleigh::sqlite::detail

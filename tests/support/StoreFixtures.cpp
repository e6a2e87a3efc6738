/*
 * Breaks one key inside a closed SQLite file by asking SQLite which page holds the root of the key
 * index and then changing a byte of that page directly in the file.
 */
#include "StoreFixtures.h"

#include <sqlite3.h>

#include <fstream>
#include <iterator>
#include <optional>

namespace {

// The page number and size of the key index of the store, from its own schema.
std::optional<std::pair<long, long>> indexPage(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    std::optional<std::pair<long, long>> found;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db,
                           "SELECT rootpage, (SELECT page_size FROM pragma_page_size) FROM "
                           "sqlite_master WHERE type = 'index' AND tbl_name = 'kv'",
                           -1, &s, nullptr);
        if (s != nullptr && sqlite3_step(s) == SQLITE_ROW)
            found = std::pair{static_cast<long>(sqlite3_column_int64(s, 0)),
                              static_cast<long>(sqlite3_column_int64(s, 1))};
        // If the statement failed to prepare, `s` is still null, which finalize accepts.
        sqlite3_finalize(s);
    }
    // Stands outside the `if` because a failed open can still hand back a handle that has to be
    // closed.
    sqlite3_close(db);
    return found;
}

} // namespace

bool breakKeyIndex(const std::filesystem::path& file, const std::string& key) {
    const auto page = indexPage(file);
    if (!page) return false;
    std::string bytes;
    {
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    const auto [number, size] = *page;
    // SQLite counts pages from 1, so page 3 with 4096-byte pages starts at byte 8192.
    const std::string::size_type begin = static_cast<std::string::size_type>((number - 1) * size);
    const std::string::size_type at = bytes.find(key, begin);
    // A match starting past this page may belong to the table, which must stay intact, so it
    // counts as not found.
    if (at == std::string::npos || at >= begin + static_cast<std::string::size_type>(size))
        return false;
    // Changing the byte in place keeps the key's length, so the offsets stored in the page still
    // fit.
    bytes[at] = static_cast<char>(bytes[at] ^ 0x20); // "isRun..." becomes "IsRun..."
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
    return static_cast<bool>(out);
}

/*
 * Opens the saved progress for a run, or prints it as key=value lines without starting the game.
 * Both paths take the file name and application id from saveStoreIdentity, so they always agree on
 * which store is meant. Printing passes keys and values through escapeStoreText, which keeps each
 * entry on one line.
 */
#include "app/SaveStore.h"

#include <sleigh/MemoryStore.h>

#include <ostream>
#include <system_error>

namespace app {

sleigh::sqlite::StoreIdentity saveStoreIdentity() {
    sleigh::sqlite::StoreIdentity identity;
    identity.fileName = "yulefind-store.sqlite3";
    identity.applicationId = 0x59554C45; // "YULE" in ASCII
    return identity;
}

std::unique_ptr<sleigh::KeyValueStore> openSaveStore(const std::filesystem::path& dataDir,
                                                     std::ostream& err) {
    if (dataDir.empty()) {
        err << "yulefind: no data folder (neither XDG_DATA_HOME nor HOME is set): progress is "
               "kept in memory only\n";
        return std::make_unique<sleigh::MemoryStore>();
    }
    return sleigh::sqlite::SqliteStore::open(dataDir, saveStoreIdentity());
}

int printSaveStore(const std::filesystem::path& dataDir, std::ostream& out, std::ostream& err) {
    const std::filesystem::path file = dataDir / saveStoreIdentity().fileName;
    std::error_code ec;
    // An empty folder would make the path relative to the current folder, so it is refused first.
    // No store yet is not an error: nothing is printed and the status is 0.
    if (dataDir.empty() || !std::filesystem::exists(file, ec)) return 0;
    const sleigh::sqlite::StoreReading reading =
        sleigh::sqlite::SqliteStore::read(file, saveStoreIdentity());
    for (const auto& [key, value] : reading.entries)
        out << escapeStoreText(key, true) << '=' << escapeStoreText(sleigh::toText(value), false)
            << '\n';
    // Entries that were read are printed even when reading failed part way; flushing puts them out
    // before the error message.
    out.flush();
    if (reading.error.empty()) return 0;
    err << "yulefind: the store " << file.string() << " could not be read whole (" << reading.error
        << ")\n";
    return 1;
}

std::string escapeStoreText(const std::string& text, bool isKey) {
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Escaping the backslash keeps a typed \n (printed \\n) distinct from a real line break
        // (printed \n).
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '=' && isKey) {
            // The first unescaped '=' ends the key, so values need no escape: key "a=b" with value
            // "c=d" prints a\=b=c=d.
            out += "\\=";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (byte < 0x20 || byte == 0x7f) {
            out += "\\x";
            // High half first, then low: byte 0x1b gives '1' and 'b', so \x1b.
            out += hex[byte >> 4];
            out += hex[byte & 0xf];
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace app

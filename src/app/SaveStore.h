#pragma once
/// Where the game keeps its progress: the store file in the data folder, and printing it.

#include <sleigh/KeyValueStore.h>
#include <sleigh/sqlite/SqliteStore.h>

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>

namespace app {

/// The game's store file: its name in the data folder and the id in its header. Stores on
/// players' disks carry both, so neither may change.
sleigh::sqlite::StoreIdentity saveStoreIdentity();

/// Opens the game's store in `dataDir`. An empty `dataDir` (no home folder) gives a store in
/// memory and one line on `err`.
std::unique_ptr<sleigh::KeyValueStore> openSaveStore(const std::filesystem::path& dataDir,
                                                     std::ostream& err);

/// --print-store: every saved key as "key=value", one per line, sorted, without launching the
/// game or changing any file. Returns 0, or 1 (after printing what could be read, with one
/// line on `err`) when the file could not be read whole. A data folder that does not exist yet
/// holds no keys and is not created just to be read.
int printSaveStore(const std::filesystem::path& dataDir, std::ostream& out, std::ostream& err);

/// `text` with backslash, "=" (in keys) and control bytes escaped, so that an entry is always
/// one line and its key ends at the first "=".
std::string escapeStoreText(const std::string& text, bool isKey);

} // namespace app

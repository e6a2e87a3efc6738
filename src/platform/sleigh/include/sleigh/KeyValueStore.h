#pragma once
/// The persistent key-value store: booleans and integers by string key, on SQLite.

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;

namespace sleigh {

/// Booleans and integers by key, kept in one SQLite file. Every set is durable once it returns
/// (committed and synced), so killing the process afterwards loses nothing. A missing file reads
/// as defaults; a file that cannot be opened or is not ours is moved aside (never deleted), one
/// diagnostic says where, and the store goes on empty.
class KeyValueStore {
  public:
    /// The file name inside the data folder.
    static constexpr const char* kFileName = "yulefind-store.sqlite3";
    /// Opens or creates the store in `dataDir` (created if missing). Never fails: when the
    /// folder cannot be used at all, the store works in memory and says so in a diagnostic.
    static std::unique_ptr<KeyValueStore> open(const std::filesystem::path& dataDir);
    /// A store that lives in memory only (tests, or no usable data folder).
    static std::unique_ptr<KeyValueStore> inMemory();
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    bool getBool(const std::string& key, bool defaultValue = false) const;
    int getInt(const std::string& key, int defaultValue = 0) const;
    void setBool(const std::string& key, bool value);
    void setInt(const std::string& key, int value);
    bool has(const std::string& key) const;
    /// Writes are already durable; flush only checkpoints the journal.
    void flush();
    /// Every key with its value as text ("true"/"false" or a decimal integer), sorted by key.
    std::vector<std::pair<std::string, std::string>> entries() const;
    /// The file in use, or empty for an in-memory store.
    const std::filesystem::path& path() const { return path_; }

  private:
    KeyValueStore() = default;
    bool openFile(const std::filesystem::path& file);
    sqlite3* db_ = nullptr;
    std::filesystem::path path_;
};

} // namespace sleigh

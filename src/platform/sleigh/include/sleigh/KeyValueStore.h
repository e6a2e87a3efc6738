#pragma once
/// The key-value store contract: booleans and integers by string key, kept across runs.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sleigh {

/// One stored value: the kind it was written as and its number (0 or 1 for a boolean).
struct StoreValue {
    enum class Kind { Bool, Int };
    Kind kind = Kind::Int;
    std::int64_t number = 0;
    bool operator==(const StoreValue&) const = default;
};

/// Booleans and integers by string key. An implementation provides find, set, flush and all;
/// the typed calls below are built on them, so every store converts kinds the same way.
///
/// Durability: a value whose set returned is seen by every later find of this process and
/// survives the process being killed; once flush returns, every value set before it also
/// survives the machine losing power. A store that cannot reach its storage keeps working in
/// memory and says so in one diagnostic; no call fails or throws.
class KeyValueStore {
  public:
    virtual ~KeyValueStore() = default;

    /// The value under `key`, or nullopt when there is none.
    virtual std::optional<StoreValue> find(const std::string& key) const = 0;
    /// Stores `value` under `key`, replacing any value of either kind.
    virtual void set(const std::string& key, StoreValue value) = 0;
    /// Makes every earlier set durable (see above) before it returns.
    virtual void flush() = 0;
    /// Every key with its value, sorted by key (bytewise).
    virtual std::vector<std::pair<std::string, StoreValue>> all() const = 0;

    /// A boolean reads a stored integer as true when it is not 0; a missing key reads as
    /// `defaultValue`.
    bool getBool(const std::string& key, bool defaultValue = false) const;
    /// An integer reads a stored boolean as 0 or 1 and clamps a number beyond int's range; a
    /// missing key reads as `defaultValue`.
    int getInt(const std::string& key, int defaultValue = 0) const;
    void setBool(const std::string& key, bool value);
    void setInt(const std::string& key, int value);
    bool has(const std::string& key) const { return find(key).has_value(); }
    /// Every key with its value as text ("true"/"false" or a decimal integer), sorted by key.
    std::vector<std::pair<std::string, std::string>> entries() const;

  protected:
    KeyValueStore() = default;
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;
};

/// The text entries() shows for `value`.
std::string toText(const StoreValue& value);

} // namespace sleigh

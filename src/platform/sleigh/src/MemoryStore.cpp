/*
 * Keeps the values in a container in memory, so they last only as long as the object.
 */
#include "sleigh/MemoryStore.h"

namespace sleigh {

MemoryStore::MemoryStore(const std::vector<std::pair<std::string, StoreValue>>& seed)
    : values_(seed.begin(), seed.end()) {}

std::optional<StoreValue> MemoryStore::find(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

// Adds a new key or overwrites the old value, its kind included.
void MemoryStore::set(const std::string& key, StoreValue value) {
    values_[key] = value;
}

std::vector<std::pair<std::string, StoreValue>> MemoryStore::all() const {
    return {values_.begin(), values_.end()};
}

} // namespace sleigh

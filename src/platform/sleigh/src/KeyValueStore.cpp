/*
 * Typed access to stored settings, built on find, set and all. Bools and ints share one number
 * field, so either getter can read a value of either kind, and the default is returned only when
 * find yields nothing.
 */
#include "sleigh/KeyValueStore.h"

#include <algorithm>
#include <climits>

namespace sleigh {

namespace {

// Narrows without wrapping: with a 32-bit int, 3000000000 becomes 2147483647.
int clampToInt(std::int64_t v) {
    return static_cast<int>(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX));
}

} // namespace

bool KeyValueStore::getBool(const std::string& key, bool defaultValue) const {
    std::optional<StoreValue> value = find(key);
    return value ? value->number != 0 : defaultValue;
}

int KeyValueStore::getInt(const std::string& key, int defaultValue) const {
    std::optional<StoreValue> value = find(key);
    if (!value) return defaultValue;
    if (value->kind == StoreValue::Kind::Bool) return value->number != 0 ? 1 : 0;
    return clampToInt(value->number);
}

void KeyValueStore::setBool(const std::string& key, bool value) {
    set(key, {StoreValue::Kind::Bool, value ? 1 : 0});
}

void KeyValueStore::setInt(const std::string& key, int value) {
    set(key, {StoreValue::Kind::Int, value});
}

std::vector<std::pair<std::string, std::string>> KeyValueStore::entries() const {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& [key, value] : all())
        out.emplace_back(key, toText(value));
    return out;
}

// Clamps as getInt does, so the text of an int agrees with what the getter returns.
std::string toText(const StoreValue& value) {
    if (value.kind == StoreValue::Kind::Bool) return value.number != 0 ? "true" : "false";
    return std::to_string(clampToInt(value.number));
}

} // namespace sleigh

/*
 * Keeps bools and integers as short tagged texts in the page's local storage and changes over to a
 * store in memory when the page refuses. While memory_ is null, reads and writes go to the page;
 * once fallBack has set it, they stay in memory, and nothing here clears it again.
 */
#include "sleigh/web/LocalStorageStore.h"

#include "WebPage.h"

#include "sleigh/Log.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace sleigh::web {

namespace {

/// Takes over a malloc'd string from the page.
std::optional<std::string> takeText(char* text) {
    if (text == nullptr) return std::nullopt;
    std::string copy(text);
    std::free(text);
    return copy;
}

} // namespace

// The whole text has to match: "i:-12" gives -12, while "i:", "i:12x" and a number too large for
// 64 bits give nothing.
std::optional<StoreValue> parseStoredText(const std::string& text) {
    if (text == "b:0" || text == "b:1") return StoreValue{StoreValue::Kind::Bool, text[2] - '0'};
    if (text.size() < 3 || text.compare(0, 2, "i:") != 0) return std::nullopt;
    std::int64_t n = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data() + 2, end, n);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return StoreValue{StoreValue::Kind::Int, n};
}

std::string storedText(const StoreValue& value) {
    if (value.kind == StoreValue::Kind::Bool) return value.number != 0 ? "b:1" : "b:0";
    return "i:" + std::to_string(value.number);
}

LocalStorageStore::LocalStorageStore() {
    if (yf_store_usable() == 0) fallBack("the page may not use local storage");
}

void LocalStorageStore::fallBack(const char* why) {
    // What was stored so far stays readable for this visit.
    std::vector<std::pair<std::string, StoreValue>> seed = all();
    // The values must be collected before this assignment, because all() reads from memory_ as
    // soon as it is set.
    memory_ = std::make_unique<MemoryStore>(seed);
    diagnostic("progress is kept for this visit only: %s", why);
}

std::optional<StoreValue> LocalStorageStore::find(const std::string& key) const {
    if (memory_) return memory_->find(key);
    std::optional<std::string> text = takeText(yf_store_get(key.c_str()));
    if (!text) return std::nullopt;
    std::optional<StoreValue> value = parseStoredText(*text);
    // A value that is not ours (edited by hand) reads as missing, and is left as it is.
    return value;
}

void LocalStorageStore::set(const std::string& key, StoreValue value) {
    if (!memory_ && yf_store_set(key.c_str(), storedText(value).c_str()) == 0)
        fallBack("local storage refused a write (full or blocked)");
    // Not an else branch: if the write above was refused, fallBack has just set memory_, and the
    // new value still has to be kept there.
    if (memory_) memory_->set(key, value);
}

std::vector<std::pair<std::string, StoreValue>> LocalStorageStore::all() const {
    if (memory_) return memory_->all();
    std::vector<std::pair<std::string, StoreValue>> out;
    const std::string keys = takeText(yf_store_keys()).value_or("");
    std::size_t at = 0;
    while (at < keys.size()) {
        std::size_t end = keys.find('\n', at);
        // The last name may have no newline after it; it then ends with the text, and the step
        // past it ends the loop.
        if (end == std::string::npos) end = keys.size();
        std::string key = keys.substr(at, end - at);
        if (std::optional<StoreValue> v = find(key)) out.emplace_back(std::move(key), *v);
        at = end + 1;
    }
    std::sort(out.begin(), out.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    return out;
}

} // namespace sleigh::web

#pragma once
/// The key-value store of the browser: the page's local storage, written through at once.

#include "sleigh/KeyValueStore.h"
#include "sleigh/MemoryStore.h"

#include <memory>

namespace sleigh::web {

/// Every set goes to local storage before it returns, so a closed or reloaded page keeps it.
/// When the page may not use local storage (private browsing, a full quota), the store keeps
/// its values in memory for this visit, with one diagnostic.
class LocalStorageStore : public KeyValueStore {
  public:
    LocalStorageStore();
    std::optional<StoreValue> find(const std::string& key) const override;
    void set(const std::string& key, StoreValue value) override;
    /// Local storage has nothing to wait for: every set is written already.
    void flush() override {}
    std::vector<std::pair<std::string, StoreValue>> all() const override;

  private:
    void fallBack(const char* why);
    std::unique_ptr<MemoryStore> memory_; ///< set once local storage failed
};

/// A stored text as a value ("b:0", "b:1", "i:N"); nothing for any other text.
std::optional<StoreValue> parseStoredText(const std::string& text);
/// The stored text of a value.
std::string storedText(const StoreValue& value);

} // namespace sleigh::web

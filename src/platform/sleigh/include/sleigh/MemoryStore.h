#pragma once
/// A key-value store that lives in memory only: the stage's default, and tests.

#include "sleigh/KeyValueStore.h"

#include <map>
#include <memory>

namespace sleigh {

/// Keeps its values for its own lifetime only; flush does nothing. `seed` gives the values it
/// starts with.
class MemoryStore : public KeyValueStore {
  public:
    MemoryStore() = default;
    explicit MemoryStore(const std::vector<std::pair<std::string, StoreValue>>& seed);
    static std::unique_ptr<MemoryStore> create() { return std::make_unique<MemoryStore>(); }

    std::optional<StoreValue> find(const std::string& key) const override;
    void set(const std::string& key, StoreValue value) override;
    void flush() override {}
    std::vector<std::pair<std::string, StoreValue>> all() const override;

  private:
    std::map<std::string, StoreValue> values_;
};

} // namespace sleigh

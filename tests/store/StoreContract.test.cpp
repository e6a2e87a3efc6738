// What every key-value store promises, run on each implementation: kinds convert the same
// way, keys are data, entries come sorted, and a value read back is the value written.

#include "TempDir.h"

#include "sleigh/MemoryStore.h"
#include "sleigh/sqlite/SqliteStore.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>

namespace {

using sleigh::KeyValueStore;
using sleigh::StoreValue;

// Runs the same tests on a memory store and an SQLite store, so that a difference in behaviour
// fails for the one that strays. Each Implementation pairs a name, used as the test's suffix, with
// a function that makes the store; the fixture calls it for each test, so no values carry over.
struct Implementation {
    const char* name;
    std::function<std::unique_ptr<KeyValueStore>(const TempDir&)> make;
};

class StoreContract : public ::testing::TestWithParam<Implementation> {
  protected:
    // Declared before the store, so the folder exists when the store is made and outlives it.
    TempDir dir;
    std::unique_ptr<KeyValueStore> store = GetParam().make(dir);
};

TEST_P(StoreContract, AKeyReadAsTheOtherKindConverts) {
    store->setBool("flag", true);
    store->setInt("seven", 7);
    store->setInt("zero", 0);
    store->setBool("off", false);
    EXPECT_EQ(store->getInt("flag"), 1);
    // The default 9 is for missing keys only; a stored false reads as 0.
    EXPECT_EQ(store->getInt("off", 9), 0);
    EXPECT_TRUE(store->getBool("seven"));
    EXPECT_FALSE(store->getBool("zero", true));
    EXPECT_EQ(store->getInt("missing", 4), 4);
    EXPECT_TRUE(store->getBool("missing", true));
    // A number written by another program beyond int's range is clamped, not wrapped.
    store->set("huge", {StoreValue::Kind::Int, 1LL << 40});
    // The low 32 bits of 2 to the power of 40 are all zero, so cutting the number down would give
    // 0 instead of a limit.
    store->set("tiny", {StoreValue::Kind::Int, -(1LL << 40)});
    EXPECT_EQ(store->getInt("huge"), INT_MAX);
    EXPECT_EQ(store->getInt("tiny"), INT_MIN);
}

TEST_P(StoreContract, KeysAreDataAndEntriesComeSortedAsText) {
    const std::string odd = "x'); DROP TABLE kv; --";
    // The length 14 keeps the zero byte and the "nul" after it, which a plain C string would lose.
    const std::string lines = std::string("two\nlines=\0nul", 14);
    store->setInt(odd, 1);
    store->setInt(lines, -3);
    store->setBool("b", false);
    store->setInt("a", 2);
    store->setBool("a", true); // the last write wins, kind and all
    EXPECT_EQ(store->getInt(odd), 1);
    EXPECT_EQ(store->getInt(lines), -3);
    // The key must not be cut at its newline.
    EXPECT_FALSE(store->has("two"));
    EXPECT_EQ(store->entries(), (std::vector<std::pair<std::string, std::string>>{
                                    {"a", "true"}, {"b", "false"}, {lines, "-3"}, {odd, "1"}}));
    store->flush();
    // find also shows the kind, which getInt would hide by converting.
    EXPECT_EQ(store->find("a"), (StoreValue{StoreValue::Kind::Bool, 1}));
}

INSTANTIATE_TEST_SUITE_P(
    Implementations, StoreContract,
    ::testing::Values(Implementation{"Memory",
                                     [](const TempDir&) {
                                         return std::make_unique<sleigh::MemoryStore>();
                                     }},
                      Implementation{"SqliteFile",
                                     [](const TempDir& d) -> std::unique_ptr<KeyValueStore> {
                                         return sleigh::sqlite::SqliteStore::open(
                                             d.path(), {"contract.sqlite3", 0x54455354});
                                     }}),
    [](const auto& param) { return std::string(param.param.name); });

} // namespace

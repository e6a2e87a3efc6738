// Two processes opening the store in one data folder at the same moment (two copies of the game
// started together): neither moves the other's live store aside, neither falls back to memory,
// and every value each of them wrote is in the file afterwards.

#include "TempDir.h"

#include "sleigh/sqlite/SqliteStore.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using sleigh::sqlite::SqliteStore;
using sleigh::sqlite::StoreIdentity;
namespace fs = std::filesystem;

const StoreIdentity kIdentity{"store.sqlite3", 0x54455354};

// What a child reports through its exit status.
enum ChildStatus { kOnDisk = 0, kInMemory = 1, kNoStart = 2 };

// Forks a process that waits until the gate pipe closes, opens the store, writes `key` and
// exits with kOnDisk when the store it got was the file.
pid_t startChild(const fs::path& dir, const std::string& key, const int gate[2]) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    close(gate[1]);
    char byte = 0;
    if (read(gate[0], &byte, 1) != 0) _exit(kNoStart);
    auto store = SqliteStore::open(dir, kIdentity);
    store->setInt(key, 1);
    _exit(store->path().empty() ? kInMemory : kOnDisk);
}

// Starts two children on `dir` at once and returns their exit statuses.
std::pair<int, int> racePair(const fs::path& dir) {
    int gate[2];
    if (pipe(gate) != 0) return {-1, -1};
    const pid_t a = startChild(dir, "first", gate);
    const pid_t b = startChild(dir, "second", gate);
    close(gate[0]);
    close(gate[1]); // both children leave their read() together
    int statusA = 0, statusB = 0;
    waitpid(a, &statusA, 0);
    waitpid(b, &statusB, 0);
    auto code = [](int s) { return WIFEXITED(s) ? WEXITSTATUS(s) : -1; };
    return {code(statusA), code(statusB)};
}

bool anythingMovedAside(const fs::path& dir) {
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().filename().string().find(".broken") != std::string::npos) return true;
    }
    return false;
}

struct Case {
    const char* name;
    bool existing; // a store with progress is there before the pair starts
    int rounds;
};

class StoreTwoProcesses : public ::testing::TestWithParam<Case> {};

TEST_P(StoreTwoProcesses, BothUseTheOneFileAndNothingIsMovedAside) {
    const Case c = GetParam();
    for (int round = 0; round < c.rounds; ++round) {
        TempDir dir;
        if (c.existing) SqliteStore::open(dir.path(), kIdentity)->setInt("GET_LEVEL_NO", 5);
        const auto [a, b] = racePair(dir.path());
        ASSERT_EQ(a, kOnDisk) << "round " << round;
        ASSERT_EQ(b, kOnDisk) << "round " << round;
        ASSERT_FALSE(anythingMovedAside(dir.path())) << "round " << round;
        auto store = SqliteStore::open(dir.path(), kIdentity);
        ASSERT_EQ(store->getInt("first"), 1) << "round " << round;
        ASSERT_EQ(store->getInt("second"), 1) << "round " << round;
        ASSERT_EQ(store->getInt("GET_LEVEL_NO"), c.existing ? 5 : 0) << "round " << round;
    }
}

INSTANTIATE_TEST_SUITE_P(Folders, StoreTwoProcesses,
                         ::testing::Values(Case{"Fresh", false, 100}, Case{"Existing", true, 30}),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace

// The SQLite store: values survive a restart and a killed process, missing keys read as
// defaults, and a file that is not ours is moved aside with its bytes intact.

#include "StoreFixtures.h"
#include "TempDir.h"

#include "sleigh/Log.h"
#include "sleigh/sqlite/SqliteStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using sleigh::sqlite::SqliteStore;
using sleigh::sqlite::StoreIdentity;
namespace fs = std::filesystem;

// Tests the store by opening it on a scratch folder, writing or damaging something, and opening it
// again to see what is left. The tests share one identity, so a second open finds the file of the
// first and the names of files moved aside can be predicted. plant and plantBrokenIndex make the
// damaged files, and Diagnostics records what the store reports, since a silent recovery counts as
// a failure just as a needless complaint does. Stores are held in inner scopes or temporaries
// where they must be closed before the next step.
const StoreIdentity kIdentity{"store.sqlite3", 0x54455354};

// Collects diagnostics for the life of the object.
class Diagnostics {
  public:
    // Setting the sink hands back the previous one, which is kept for the destructor. Members are
    // built in declaration order, so lines already exists when the sink is installed. The lambda
    // holds this object's address, so the object must stay where it was built.
    Diagnostics()
        : previous_(sleigh::setDiagnosticSink(
              [this](std::string_view line) { lines.emplace_back(line); })) {}
    // Runs before the members are destroyed, so no message can reach a list that is gone. Nested
    // objects have to end in reverse order for the right sink to come back.
    ~Diagnostics() { sleigh::setDiagnosticSink(std::move(previous_)); }
    std::vector<std::string> lines;

  private:
    sleigh::LogSink previous_;
};

std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

TEST(SqliteStore, ValuesSurviveARestart) {
    TempDir dir;
    {
        auto store = SqliteStore::open(dir.path(), kIdentity);
        EXPECT_EQ(store->path(), dir / kIdentity.fileName);
        store->setBool("isRunMoreThanOnce", true);
        store->setInt("GET_LEVEL_NO", 4);
        store->setInt("SET_LEVEL_SCORE", -15);
        store->setInt("GET_LEVEL_NO", 5); // the last write wins
        store->flush();
        // Written after the flush, so the closing store has to keep it without another explicit
        // flush.
        store->setInt("Level_2_Get_Hint", 0);
    }
    // The first store is closed by now, so the values come from the file and not from its memory.
    auto store = SqliteStore::open(dir.path(), kIdentity);
    EXPECT_TRUE(store->getBool("isRunMoreThanOnce"));
    EXPECT_EQ(store->getInt("GET_LEVEL_NO"), 5);
    EXPECT_EQ(store->getInt("SET_LEVEL_SCORE"), -15);
    EXPECT_TRUE(store->has("Level_2_Get_Hint"));
    // Sorted by character code, which puts capitals before small letters: "SET_LEVEL_SCORE" comes
    // before "isRunMoreThanOnce".
    EXPECT_EQ(store->entries(),
              (std::vector<std::pair<std::string, std::string>>{{"GET_LEVEL_NO", "5"},
                                                                {"Level_2_Get_Hint", "0"},
                                                                {"SET_LEVEL_SCORE", "-15"},
                                                                {"isRunMoreThanOnce", "true"}}));
}

TEST(SqliteStore, MissingFileAndMissingKeysReadAsDefaults) {
    TempDir dir;
    Diagnostics diagnostics;
    // Neither folder exists yet; opening has to create both.
    auto store = SqliteStore::open(dir / "new" / "folder", kIdentity);
    EXPECT_FALSE(store->getBool("isRunMoreThanOnce"));
    EXPECT_TRUE(store->getBool("isRunMoreThanOnce", true));
    EXPECT_EQ(store->getInt("GET_LEVEL_NO"), 0);
    EXPECT_EQ(store->getInt("GET_LEVEL_NO", 3), 3);
    // The reads above passed defaults, and a default handed back must not be stored as a value.
    EXPECT_FALSE(store->has("GET_LEVEL_NO"));
    EXPECT_TRUE(store->entries().empty());
    EXPECT_TRUE(fs::is_regular_file(dir / "new" / "folder" / kIdentity.fileName));
    // A first start is normal and must not be reported.
    EXPECT_TRUE(diagnostics.lines.empty());
}

// Ways a file can sit where the store belongs without being a store of ours.
enum class Intruder { Garbage, ForeignDatabase, DamagedStore, Directory };

// The ASSERT macros need a function returning void, and a failure in one leaves only this
// function, not the test that called it.
void plant(Intruder kind, const fs::path& file) {
    switch (kind) {
    case Intruder::Garbage: {
        // The length is given outright: 2 control bytes, 19 characters and the newline make 22.
        // With the padding the file has 3022 bytes.
        std::ofstream(file, std::ios::binary)
            << std::string("\x01\x02garbage, not SQLite\n", 22) << std::string(3000, 'z');
        break;
    }
    case Intruder::ForeignDatabase: {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db,
                               "CREATE TABLE notes (text TEXT); INSERT INTO notes VALUES "
                               "('keep me')",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
        break;
    }
    case Intruder::DamagedStore: {
        // A store of ours whose first page (the schema) was overwritten after the header.
        SqliteStore::open(file.parent_path(), kIdentity)->setInt("GET_LEVEL_NO", 9);
        // The store above was a temporary and is closed by now. Opening for both reading and
        // writing keeps the rest of the file, where writing alone would empty it.
        std::fstream io(file, std::ios::binary | std::ios::in | std::ios::out);
        // An SQLite file starts with a 100-byte header. It stays intact, so the file still passes
        // for a database, while bytes 100 to 3099 turn to 0xff.
        io.seekp(100);
        io << std::string(3000, '\xff');
        break;
    }
    case Intruder::Directory:
        // The inner folder makes the intruder non-empty and gives the test something to find again
        // after the move.
        fs::create_directories(file / "inside");
        break;
    }
}

class SqliteStoreIntruder : public ::testing::TestWithParam<Intruder> {};

TEST_P(SqliteStoreIntruder, IsMovedAsideUntouchedAndAFreshStoreIsUsed) {
    TempDir dir;
    const fs::path file = dir / kIdentity.fileName;
    const fs::path aside = dir / (kIdentity.fileName + ".broken-1");
    plant(GetParam(), file);
    // A folder has no bytes to compare, so its case is settled further down by the inner folder.
    const bool isFile = fs::is_regular_file(file);
    const std::string original = isFile ? readAll(file) : "";

    // Created after planting, so messages from building the damaged store are not counted.
    Diagnostics diagnostics;
    {
        auto store = SqliteStore::open(dir.path(), kIdentity);
        EXPECT_EQ(store->path(), file);
        // The damaged store held 9 here, so a 0 shows that nothing of it was taken over.
        EXPECT_EQ(store->getInt("GET_LEVEL_NO"), 0);
        store->setInt("GET_LEVEL_NO", 2);
    }
    // Has to be an ASSERT, because the next line indexes the list.
    ASSERT_EQ(diagnostics.lines.size(), 1u);
    EXPECT_NE(diagnostics.lines[0].find(aside.string()), std::string::npos) << diagnostics.lines[0];
    ASSERT_TRUE(fs::exists(aside));
    if (isFile) {
        EXPECT_EQ(readAll(aside), original);
    } else {
        EXPECT_TRUE(fs::is_directory(aside / "inside"));
    }
    // The new store is a real one: it keeps what was written, without further complaints.
    EXPECT_EQ(SqliteStore::open(dir.path(), kIdentity)->getInt("GET_LEVEL_NO"), 2);
    // Still the one line from before: the second open had nothing to report.
    EXPECT_EQ(diagnostics.lines.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SqliteStoreIntruder,
                         ::testing::Values(Intruder::Garbage, Intruder::ForeignDatabase,
                                           Intruder::DamagedStore, Intruder::Directory));

// A store at progress 10, closed cleanly, then one byte of its key index flipped.
void plantBrokenIndex(const fs::path& dir) {
    {
        auto store = SqliteStore::open(dir, kIdentity);
        store->setBool("isRunMoreThanOnce", true);
        store->setInt("GET_LEVEL_NO", 10);
        store->setInt("SET_LEVEL_SCORE", 85);
    }
    ASSERT_TRUE(breakKeyIndex(dir / kIdentity.fileName, "isRunMoreThanOnce"));
}

TEST(SqliteStore, ABrokenKeyIndexIsMovedAsideAndEveryValueGoesOnInTheNewStore) {
    TempDir dir;
    // A failed ASSERT in the helper ends only the helper. This wrapper ends the test as well, so
    // it does not go on with an undamaged file.
    ASSERT_NO_FATAL_FAILURE(plantBrokenIndex(dir.path()));
    const fs::path file = dir / kIdentity.fileName;
    // Taken after the damage, so the comparison below shows that the broken file was moved as it
    // was, not repaired on the way.
    const std::string damaged = readAll(file);
    Diagnostics diagnostics;
    {
        auto store = SqliteStore::open(dir.path(), kIdentity);
        EXPECT_EQ(store->path(), file);
        EXPECT_TRUE(store->getBool("isRunMoreThanOnce"));
        EXPECT_EQ(store->getInt("GET_LEVEL_NO"), 10);
        EXPECT_EQ(store->getInt("SET_LEVEL_SCORE"), 85);
    }
    ASSERT_EQ(diagnostics.lines.size(), 1u);
    EXPECT_NE(diagnostics.lines[0].find(".broken-1"), std::string::npos) << diagnostics.lines[0];
    // The three values are the ones plantBrokenIndex wrote, so the message must report the full
    // number rescued.
    EXPECT_NE(diagnostics.lines[0].find("3 values"), std::string::npos) << diagnostics.lines[0];
    EXPECT_EQ(readAll(file.string() + ".broken-1"), damaged);
    // The new store is whole: it opens without a word and keeps the values.
    EXPECT_EQ(SqliteStore::open(dir.path(), kIdentity)->getInt("GET_LEVEL_NO"), 10);
    EXPECT_EQ(diagnostics.lines.size(), 1u);
}

TEST(SqliteStore, ReadingAFileShowsWhatItYieldsAndWhetherItWasWhole) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& dir)> make;
        // Expected in sorted order, since the comparison below is by position.
        std::vector<std::string> keys;
        // Separate from the keys, because the two can differ: the broken index yields all three
        // keys and still counts as not whole.
        bool whole;
    };
    const std::vector<Case> cases = {
        {"intact",
         [](const fs::path& d) { SqliteStore::open(d, kIdentity)->setInt("GET_LEVEL_NO", 4); },
         {"GET_LEVEL_NO"},
         true},
        {"broken index",
         [](const fs::path& d) { plantBrokenIndex(d); },
         {"GET_LEVEL_NO", "SET_LEVEL_SCORE", "isRunMoreThanOnce"},
         false},
        {"garbage",
         [](const fs::path& d) { plant(Intruder::Garbage, d / kIdentity.fileName); },
         {},
         false},
        {"foreign",
         [](const fs::path& d) { plant(Intruder::ForeignDatabase, d / kIdentity.fileName); },
         {},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        c.make(dir.path());
        const fs::path file = dir / kIdentity.fileName;
        // Read before the call, so that any change made by reading would show up in the
        // comparison.
        const std::string before = readAll(file);
        const auto reading = SqliteStore::read(file, kIdentity);
        std::vector<std::string> keys;
        for (const auto& entry : reading.entries)
            keys.push_back(entry.first);
        EXPECT_EQ(keys, c.keys);
        EXPECT_EQ(reading.error.empty(), c.whole) << reading.error;
        EXPECT_EQ(readAll(file), before) << "reading changes nothing";
        EXPECT_FALSE(fs::exists(file.string() + ".broken-1"));
    }
}

TEST(SqliteStore, ASecondBrokenFileDoesNotOverwriteTheFirst) {
    TempDir dir;
    const fs::path file = dir / kIdentity.fileName;
    Diagnostics diagnostics;
    std::ofstream(file) << "first broken file, long enough to be more than a header....";
    SqliteStore::open(dir.path(), kIdentity);
    // The open above put a new store in this place. It has to go before the second broken file can
    // stand there.
    fs::remove(file);
    std::ofstream(file) << "second broken file, also long enough to be more than a header";
    SqliteStore::open(dir.path(), kIdentity);
    EXPECT_EQ(readAll(file.string() + ".broken-1").substr(0, 5), "first");
    EXPECT_EQ(readAll(file.string() + ".broken-2").substr(0, 6), "second");
}

TEST(SqliteStore, AStoreLockedByAnotherProgramIsLeftInPlace) {
    TempDir dir;
    const fs::path file = dir / kIdentity.fileName;
    SqliteStore::open(dir.path(), kIdentity)->setInt("GET_LEVEL_NO", 6);
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &holder), SQLITE_OK);
    // The exclusive transaction with an uncommitted update keeps other connections out of a file
    // that is itself undamaged.
    ASSERT_EQ(sqlite3_exec(holder,
                           "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                           "UPDATE kv SET value = value",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    {
        Diagnostics diagnostics;
        auto store = SqliteStore::open(dir.path(), kIdentity); // waits for the lock, then gives up
        // An empty path is how a store tells that no file stands behind it.
        EXPECT_EQ(store->path(), fs::path());
        ASSERT_EQ(diagnostics.lines.size(), 1u);
        EXPECT_NE(diagnostics.lines[0].find("memory"), std::string::npos) << diagnostics.lines[0];
    }
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    // In exclusive locking mode the lock can outlast the transaction, so the holder must be closed
    // before the file is opened again below.
    sqlite3_close(holder);
    // A locked file is not a broken one. Moving it aside would take the player's values away
    // because of a passing state.
    EXPECT_FALSE(fs::exists(file.string() + ".broken-1"));
    EXPECT_EQ(SqliteStore::open(dir.path(), kIdentity)->getInt("GET_LEVEL_NO"), 6);
}

TEST(SqliteStore, UnusableFolderFallsBackToMemory) {
    TempDir dir;
    std::ofstream(dir / "plain-file") << "x";
    Diagnostics diagnostics;
    // A folder cannot be made beneath a plain file, whoever runs the test, so this fails for root
    // too, where missing permissions would not stop it.
    auto store = SqliteStore::open(dir / "plain-file" / "data", kIdentity);
    EXPECT_EQ(store->path(), fs::path());
    store->setInt("GET_LEVEL_NO", 3);
    EXPECT_EQ(store->getInt("GET_LEVEL_NO"), 3);
    ASSERT_EQ(diagnostics.lines.size(), 1u);
    EXPECT_NE(diagnostics.lines[0].find("plain-file"), std::string::npos);
    EXPECT_NE(diagnostics.lines[0].find("memory"), std::string::npos);
}

TEST(SqliteStore, AValueWhoseSetReturnedSurvivesSigkill) {
    TempDir dir;
    int pipeFds[2];
    // The pipe tells the parent when both values are set, so the kill needs no guess about timing.
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeFds[0]);
        auto store = SqliteStore::open(dir.path(), kIdentity);
        store->setBool("isRunMoreThanOnce", true);
        store->setInt("GET_LEVEL_NO", 7);
        const char done = 'k';
        // _exit leaves without exit handlers or destructors, so the child does not run the
        // parent's test clean-up a second time.
        if (write(pipeFds[1], &done, 1) != 1) _exit(3);
        // pause returns after a handled signal, hence the loop. The child never leaves this scope,
        // so the store's destructor cannot save anything for it.
        for (;;)
            pause(); // killed here, with the store still open
    }
    // With the parent's copy of the writing end closed, a child that dies early gives an end of
    // file. Otherwise the read below would wait forever.
    close(pipeFds[1]);
    char byte = 0;
    ASSERT_EQ(read(pipeFds[0], &byte, 1), 1);
    close(pipeFds[0]);
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Tells a killed child from one that left by itself, for example through _exit(3).
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);

    auto store = SqliteStore::open(dir.path(), kIdentity);
    EXPECT_TRUE(store->getBool("isRunMoreThanOnce"));
    EXPECT_EQ(store->getInt("GET_LEVEL_NO"), 7);
}

// The child writes two keys again and again and reports each pair once both sets returned;
// it is killed at a different moment of each round, in the middle of writing (and of the
// store syncing its log). Every reported value must be in the file afterwards.
TEST(SqliteStore, NoSetThatReturnedIsLostWhenTheProcessIsKilledWhileWriting) {
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        TempDir dir;
        int report[2];
        ASSERT_EQ(pipe(report), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(report[0]);
            auto store = SqliteStore::open(dir.path(), kIdentity);
            for (int n = 1;; ++n) {
                store->setInt("SET_LEVEL_SCORE", n);
                store->setInt("GET_LEVEL_NO", n);
                // Pipe writes this small are not split, so the parent reads whole numbers.
                if (write(report[1], &n, sizeof n) != sizeof n) _exit(3);
            }
        }
        close(report[1]);
        int last = 0, n = 0;
        // Moves the kill further into the writing with each round: after report 1 in round 0, 18
        // in round 1 and 324 in round 19.
        const int killAt = 1 + round * 17;
        while (last < killAt && read(report[0], &n, sizeof n) == sizeof n)
            last = n;
        kill(child, SIGKILL);
        // Reports may still lie in the pipe when the child dies. Their sets had returned, so they
        // count too; reading goes on until the child's end is closed.
        while (read(report[0], &n, sizeof n) == sizeof n)
            last = n; // what it reported before it died
        close(report[0]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

        Diagnostics diagnostics;
        auto store = SqliteStore::open(dir.path(), kIdentity);
        EXPECT_EQ(store->path(), dir / kIdentity.fileName);
        // Not an exact match, because the child may have gone on after its last report. With last
        // at 18, the score can be 19 while the level number is still 18.
        EXPECT_GE(store->getInt("SET_LEVEL_SCORE"), last);
        EXPECT_GE(store->getInt("GET_LEVEL_NO"), last);
        // A kill in the middle of a write must not look like damage: the store opens its own file
        // without a message.
        EXPECT_TRUE(diagnostics.lines.empty());
        EXPECT_FALSE(fs::exists(dir / (kIdentity.fileName + ".broken-1")));
    }
}

} // namespace

// The key-value store: values survive a restart and a killed process, missing keys read as
// defaults, and a file that is not ours is moved aside with its bytes intact.

#include "TempDir.h"

#include "sleigh/KeyValueStore.h"
#include "sleigh/Log.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using sleigh::KeyValueStore;
namespace fs = std::filesystem;

// Collects diagnostics for the life of the object.
class Diagnostics {
  public:
    // Installing the new sink returns the old one, which is kept for the destructor. `lines` is
    // declared before `previous_`, so it already exists when the sink goes live. The sink holds
    // `this`, so the object must stay at one address while it is installed.
    Diagnostics()
        : previous_(sleigh::setDiagnosticSink(
              [this](std::string_view line) { lines.emplace_back(line); })) {}
    // Runs before the members are destroyed, so no diagnostic can reach a dead `lines`.
    ~Diagnostics() { sleigh::setDiagnosticSink(std::move(previous_)); }
    std::vector<std::string> lines;

  private:
    sleigh::LogSink previous_;
};

// Binary mode keeps every byte as stored, which the comparison of moved files relies on. A file
// that cannot be opened yields an empty string, so callers check existence separately where that
// matters.
std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

TEST(KeyValueStore, ValuesSurviveARestart) {
    TempDir dir;
    {
        auto store = KeyValueStore::open(dir.path());
        EXPECT_EQ(store->path(), dir / KeyValueStore::kFileName);
        store->setBool("isRunMoreThanOnce", true);
        store->setInt("GET_LEVEL_NO", 4);
        store->setInt("SET_LEVEL_SCORE", -15);
        store->setInt("GET_LEVEL_NO", 5); // the last write wins
        store->flush();
        // Written after the flush, so the value must persist without another explicit one. Storing
        // 0 also lets `has` tell a stored zero from a missing key, which `getInt` alone cannot do.
        store->setInt("Level_2_Get_Hint", 0);
    }
    auto store = KeyValueStore::open(dir.path());
    EXPECT_TRUE(store->getBool("isRunMoreThanOnce"));
    EXPECT_EQ(store->getInt("GET_LEVEL_NO"), 5);
    EXPECT_EQ(store->getInt("SET_LEVEL_SCORE"), -15);
    EXPECT_TRUE(store->has("Level_2_Get_Hint"));
    // Entries come sorted by byte value, so capitals precede the lowercase "isRunMoreThanOnce".
    // Values appear as text, and the key set twice is listed once.
    EXPECT_EQ(store->entries(),
              (std::vector<std::pair<std::string, std::string>>{{"GET_LEVEL_NO", "5"},
                                                                {"Level_2_Get_Hint", "0"},
                                                                {"SET_LEVEL_SCORE", "-15"},
                                                                {"isRunMoreThanOnce", "true"}}));
}

TEST(KeyValueStore, MissingFileAndMissingKeysReadAsDefaults) {
    TempDir dir;
    Diagnostics diagnostics;
    auto store = KeyValueStore::open(dir / "new" / "folder");
    EXPECT_FALSE(store->getBool("isRunMoreThanOnce"));
    EXPECT_TRUE(store->getBool("isRunMoreThanOnce", true));
    EXPECT_EQ(store->getInt("GET_LEVEL_NO"), 0);
    EXPECT_EQ(store->getInt("GET_LEVEL_NO", 3), 3);
    // Reading with a default must not store it: the key is still absent after `getInt` returned 3.
    EXPECT_FALSE(store->has("GET_LEVEL_NO"));
    EXPECT_TRUE(store->entries().empty());
    // Nothing was set in this test, so opening alone has to create both missing folders and the
    // file.
    EXPECT_TRUE(fs::is_regular_file(dir / "new" / "folder" / KeyValueStore::kFileName));
    EXPECT_TRUE(diagnostics.lines.empty());
}

TEST(KeyValueStore, AKeyReadAsTheOtherKindConverts) {
    auto store = KeyValueStore::inMemory();
    store->setBool("flag", true);
    store->setInt("seven", 7);
    store->setInt("zero", 0);
    store->setBool("off", false);
    EXPECT_EQ(store->getInt("flag"), 1);
    // The default differs from the expected result here and for "zero" below, so a failed
    // conversion that fell back to the default would be noticed.
    EXPECT_EQ(store->getInt("off", 9), 0);
    EXPECT_TRUE(store->getBool("seven"));
    EXPECT_FALSE(store->getBool("zero", true));
    // Keys are data, never SQL.
    const std::string odd = "x'); DROP TABLE kv; --";
    // If the key were pasted into the statement text, its quote would end the literal and the rest
    // would run as SQL. Reading "seven" afterwards shows the table is still there.
    store->setInt(odd, 1);
    EXPECT_EQ(store->getInt(odd), 1);
    EXPECT_EQ(store->getInt("seven"), 7);
    // An empty path marks a store with no file behind it; later tests use this to recognise the
    // fallback to memory.
    EXPECT_EQ(store->path(), fs::path());
}

// Ways a file can sit where the store belongs without being a store of ours.
enum class Intruder { Garbage, ForeignDatabase, DamagedStore, Directory };

// Puts one kind of intruder at `file` and closes every handle before returning, so the test opens
// it without competing locks. It has to return void because the ASSERT macros leave the enclosing
// function with a plain return.
void plant(Intruder kind, const fs::path& file) {
    switch (kind) {
    case Intruder::Garbage: {
        // The temporary stream is flushed and closed at the end of the statement. The explicit
        // length 22 covers the two control bytes and the text, making 3022 bytes in total.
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
        KeyValueStore::open(file.parent_path())->setInt("GET_LEVEL_NO", 9);
        // The temporary store above has already closed by now. Opening for both input and output
        // keeps the existing contents; output alone would truncate the file.
        std::fstream io(file, std::ios::binary | std::ios::in | std::ios::out);
        // An SQLite file header takes the first 100 bytes. Leaving it whole and filling bytes 100
        // to 3099 gives a file that still looks like a database and fails only when its contents
        // are read.
        io.seekp(100);
        io << std::string(3000, '\xff');
        break;
    }
    case Intruder::Directory:
        // The inner folder gives the moved directory some content that can be checked afterwards.
        fs::create_directories(file / "inside");
        break;
    }
}

class KeyValueStoreIntruder : public ::testing::TestWithParam<Intruder> {};

TEST_P(KeyValueStoreIntruder, IsMovedAsideUntouchedAndAFreshStoreIsUsed) {
    TempDir dir;
    const fs::path file = dir / KeyValueStore::kFileName;
    const fs::path aside = dir / (std::string(KeyValueStore::kFileName) + ".broken-1");
    plant(GetParam(), file);
    // Kind and bytes are recorded before the open, because afterwards `file` names the fresh
    // store.
    const bool isFile = fs::is_regular_file(file);
    const std::string original = isFile ? readAll(file) : "";

    Diagnostics diagnostics;
    {
        auto store = KeyValueStore::open(dir.path());
        EXPECT_EQ(store->path(), file);
        // For the damaged store this also shows that the old value 9 is not carried over.
        EXPECT_EQ(store->getInt("GET_LEVEL_NO"), 0);
        store->setInt("GET_LEVEL_NO", 2);
    }
    ASSERT_EQ(diagnostics.lines.size(), 1u);
    EXPECT_NE(diagnostics.lines[0].find(aside.string()), std::string::npos) << diagnostics.lines[0];
    ASSERT_TRUE(fs::exists(aside));
    if (isFile) {
        EXPECT_EQ(readAll(aside), original);
    } else {
        EXPECT_TRUE(fs::is_directory(aside / "inside"));
    }
    // The new store is a real one: it keeps what was written, without further complaints.
    EXPECT_EQ(KeyValueStore::open(dir.path())->getInt("GET_LEVEL_NO"), 2);
    // The collector has been active since the first open, so a count still at one means the
    // reopening added nothing.
    EXPECT_EQ(diagnostics.lines.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, KeyValueStoreIntruder,
                         ::testing::Values(Intruder::Garbage, Intruder::ForeignDatabase,
                                           Intruder::DamagedStore, Intruder::Directory));

TEST(KeyValueStore, ASecondBrokenFileDoesNotOverwriteTheFirst) {
    TempDir dir;
    const fs::path file = dir / KeyValueStore::kFileName;
    Diagnostics diagnostics;
    std::ofstream(file) << "first broken file, long enough to be more than a header....";
    KeyValueStore::open(dir.path());
    // The first open left a fresh store under this name; it is removed so that the second broken
    // file takes its place.
    fs::remove(file);
    std::ofstream(file) << "second broken file, also long enough to be more than a header";
    KeyValueStore::open(dir.path());
    EXPECT_EQ(readAll(file.string() + ".broken-1").substr(0, 5), "first");
    EXPECT_EQ(readAll(file.string() + ".broken-2").substr(0, 6), "second");
}

TEST(KeyValueStore, AStoreLockedByAnotherProgramIsLeftInPlace) {
    TempDir dir;
    const fs::path file = dir / KeyValueStore::kFileName;
    KeyValueStore::open(dir.path())->setInt("GET_LEVEL_NO", 6);
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &holder), SQLITE_OK);
    // Holds an exclusive lock from a second connection, so the store cannot even read the file.
    // The contents are sound, only unavailable, which is why the file must not be renamed.
    ASSERT_EQ(sqlite3_exec(holder,
                           "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                           "UPDATE kv SET value = value",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    {
        Diagnostics diagnostics;
        auto store = KeyValueStore::open(dir.path()); // waits for the lock, then gives up
        EXPECT_EQ(store->path(), fs::path());
        ASSERT_EQ(diagnostics.lines.size(), 1u);
        EXPECT_NE(diagnostics.lines[0].find("memory"), std::string::npos) << diagnostics.lines[0];
    }
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    // In exclusive locking mode SQLite keeps its file lock after a transaction ends, so closing
    // the connection, not the rollback, is what frees the file for the last open.
    sqlite3_close(holder);
    EXPECT_FALSE(fs::exists(file.string() + ".broken-1"));
    EXPECT_EQ(KeyValueStore::open(dir.path())->getInt("GET_LEVEL_NO"), 6);
}

TEST(KeyValueStore, UnusableFolderFallsBackToMemory) {
    TempDir dir;
    std::ofstream(dir / "plain-file") << "x";
    Diagnostics diagnostics;
    // No folder can be created beneath a regular file, so this open cannot succeed on disk.
    auto store = KeyValueStore::open(dir / "plain-file" / "data");
    EXPECT_EQ(store->path(), fs::path());
    store->setInt("GET_LEVEL_NO", 3);
    EXPECT_EQ(store->getInt("GET_LEVEL_NO"), 3);
    ASSERT_EQ(diagnostics.lines.size(), 1u);
    EXPECT_NE(diagnostics.lines[0].find("plain-file"), std::string::npos);
    EXPECT_NE(diagnostics.lines[0].find("memory"), std::string::npos);
}

// The child writes, signals through the pipe and is killed without running any destructor. This
// covers the death of the process, not a power loss, since the system's file cache outlives the
// child.
TEST(KeyValueStore, AValueWhoseSetReturnedSurvivesSigkill) {
    TempDir dir;
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeFds[0]);
        auto store = KeyValueStore::open(dir.path());
        store->setBool("isRunMoreThanOnce", true);
        store->setInt("GET_LEVEL_NO", 7);
        const char done = 'k';
        // The byte is sent only after both sets have returned. `_exit` keeps the child from
        // running the test program's own exit handlers.
        if (write(pipeFds[1], &done, 1) != 1) _exit(3);
        // `pause` returns after a handled signal, hence the loop.
        for (;;)
            pause(); // killed here, with the store still open
    }
    // With the parent's copy of the write end closed, a child that dies early makes `read` return
    // 0 instead of blocking forever.
    close(pipeFds[1]);
    char byte = 0;
    ASSERT_EQ(read(pipeFds[0], &byte, 1), 1);
    close(pipeFds[0]);
    kill(child, SIGKILL);
    int status = 0;
    // Reaping the child ensures it is gone, along with its file locks, before the store is
    // reopened.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);

    auto store = KeyValueStore::open(dir.path());
    EXPECT_TRUE(store->getBool("isRunMoreThanOnce"));
    EXPECT_EQ(store->getInt("GET_LEVEL_NO"), 7);
}

} // namespace

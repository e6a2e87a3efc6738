// The store opened on any file bytes: it opens (using the file, or moving it aside and starting
// with what it still yields), reads, writes, reads back what it wrote, and a reopened store
// still has it.
#include "FuzzSupport.h"
#include "app/SaveStore.h"

#include <sleigh/sqlite/SqliteStore.h>

#include <filesystem>
#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    static const bool quiet = (fuzz::silenceLogs(), true);
    (void)quiet;
    const auto identity = app::saveStoreIdentity();
    const auto folder = fuzz::scratchFolder() / "store";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    fuzz::writeBytes(folder / identity.fileName, data, size);
    {
        std::ostringstream printed, complaints;
        (void)app::printSaveStore(folder, printed, complaints);
    }
    {
        auto store = sleigh::sqlite::SqliteStore::open(folder, identity);
        (void)store->entries();
        (void)store->getInt("GET_LEVEL_NO", -1);
        (void)store->getBool("isRunMoreThanOnce");
        const int before = store->getInt("fuzz_count", 0);
        store->setInt("fuzz_count", before + 1);
        store->setBool("isRunMoreThanOnce", true);
        if (store->getInt("fuzz_count", 0) != before + 1)
            fuzz::broken("a write does not read back");
        store->flush();
    }
    auto reopened = sleigh::sqlite::SqliteStore::open(folder, identity);
    if (!reopened->path().empty() && !reopened->getBool("isRunMoreThanOnce")) {
        fuzz::broken("a write is lost on reopening");
    }
    return 0;
}

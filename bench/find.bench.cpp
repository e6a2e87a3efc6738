// What one find costs in the level's touch handler: the touch is delivered to level 1, the
// object is marked found, its effects start and the panel writes the score to the store and
// reads it back. Run with the store in memory and with the SQLite store on a real disk, so the
// store's share shows. As in the game, the store is opened once and stays open; a fresh level
// is built after every ten finds. Every find is timed on its own; p50 and p99 are reported in
// microseconds beside the mean.
//
// Finds come either back to back (as fast as the machine allows: every write meets the disk
// still busy with the one before) or 0.2 s apart in real time, as a quick player taps.
//
// The SQLite store lives in a fresh folder under $YULEFIND_BENCH_DATA (default /var/tmp); the
// label names the folder's file system, since a store on tmpfs never waits for a disk.

#include "app/SaveStore.h"
#include "level/All_Phase.h"
#include "level/LevelContent.h"
#include "state/GameState.h"

#include "sleigh/Log.h"
#include "sleigh/MemoryStore.h"
#include "sleigh/Scene.h"
#include "sleigh/Stage.h"
#include "sleigh/headless/HeadlessBackend.h"
#include "sleigh/sqlite/SqliteStore.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/vfs.h>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Past the level's slide-ins before the first find; between two finds the time a quick
// player takes (0.2 s), as in the recorded runs of level 1.
constexpr int kSettleFrames = 120;
constexpr int kFramesBetweenFinds = 12;

// The file system a folder is on, by the magic numbers of statfs(2).
std::string fileSystemOf(const fs::path& dir) {
    struct statfs info {};
    if (statfs(dir.c_str(), &info) != 0) return "unknown";
    switch (static_cast<unsigned long>(info.f_type)) {
    case 0xEF53UL:
        return "ext4";
    case 0x01021994UL:
        return "tmpfs";
    case 0x58465342UL:
        return "xfs";
    case 0x9123683EUL:
        return "btrfs";
    case 0x794C7630UL:
        return "overlayfs";
    default:
        return "fs 0x" + std::to_string(static_cast<unsigned long>(info.f_type));
    }
}

// A fresh folder for the store, removed with its files at the end.
class DataFolder {
  public:
    DataFolder() {
        const char* base = std::getenv("YULEFIND_BENCH_DATA");
        std::string pattern =
            std::string(base != nullptr ? base : "/var/tmp") + "/yulefind-find-bench-XXXXXX";
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~DataFolder() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

// Lends the stage a store that outlives it: the game opens its store once per process, while
// the benchmark clears the stage for every fresh level.
class LentStore : public sleigh::KeyValueStore {
  public:
    explicit LentStore(sleigh::KeyValueStore& store) : store_(store) {}
    std::optional<sleigh::StoreValue> find(const std::string& key) const override {
        return store_.find(key);
    }
    void set(const std::string& key, sleigh::StoreValue value) override { store_.set(key, value); }
    void flush() override { store_.flush(); }
    std::vector<std::pair<std::string, sleigh::StoreValue>> all() const override {
        return store_.all();
    }

  private:
    sleigh::KeyValueStore& store_;
};

void startLevel(sleigh::headless::HeadlessBackend& backend, sleigh::KeyValueStore& store) {
    sleigh::Stage& stage = sleigh::Stage::instance();
    stage.reset();
    stage.setVisibleSize({1024, 768});
    stage.setAssetRoot(YULEFIND_ASSET_DIR);
    stage.setStore(std::make_unique<LentStore>(store));
    backend.install();
    state::resetToProcessStart();
    Get_Level_No = 1;
    stage.runWithScene(All_Phase::createScene());
    backend.step(kSettleFrames);
}

// One tap on object `k` (0-based) of level 1, timed from touch down to touch up.
double timedFind(int k) {
    sleigh::Stage& stage = sleigh::Stage::instance();
    const sleigh::Vec2 at = level_content::levelContent(1)->objects[k];
    auto& dispatcher = stage.getEventDispatcher();
    const auto begin = std::chrono::steady_clock::now();
    dispatcher.dispatch(stage.getRunningScene(), sleigh::TouchPhase::Began, at);
    dispatcher.dispatch(stage.getRunningScene(), sleigh::TouchPhase::Ended, at);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

double percentile(std::vector<double> samples, double p) {
    if (samples.empty()) return 0.0;
    const auto at = static_cast<std::size_t>(p * static_cast<double>(samples.size() - 1));
    std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(at),
                     samples.end());
    return samples[at];
}

// Arguments: 0 the store in memory or 1 the SQLite store in a folder on disk; the real time
// in milliseconds from one find to the next (0: back to back).
void BM_FindInTouchHandler(benchmark::State& state) {
    const auto pace = std::chrono::milliseconds(state.range(1));
    sleigh::setLogEnabled(false);
    std::unique_ptr<DataFolder> folder;
    if (state.range(0) == 1) {
        folder = std::make_unique<DataFolder>();
        if (folder->path().empty()) {
            state.SkipWithError("cannot make a data folder");
            return;
        }
        state.SetLabel("sqlite on " + fileSystemOf(folder->path()) + " " +
                       folder->path().parent_path().string());
    } else {
        state.SetLabel("memory");
    }
    std::unique_ptr<sleigh::KeyValueStore> store;
    if (folder) {
        store = sleigh::sqlite::SqliteStore::open(folder->path(), app::saveStoreIdentity());
    } else {
        store = std::make_unique<sleigh::MemoryStore>();
    }
    sleigh::headless::HeadlessBackend backend;
    std::vector<double> samples;
    int found = level_content::kObjectCount;
    auto lastFind = std::chrono::steady_clock::now();
    for (auto _ : state) {
        if (found == level_content::kObjectCount) {
            startLevel(backend, *store); // a fresh level after all ten are found
            found = 0;
        }
        backend.step(kFramesBetweenFinds);
        std::this_thread::sleep_until(lastFind + pace);
        lastFind = std::chrono::steady_clock::now();
        const double seconds = timedFind(found++);
        state.SetIterationTime(seconds);
        samples.push_back(seconds);
    }
    state.counters["p50_us"] = percentile(samples, 0.50) * 1e6;
    state.counters["p99_us"] = percentile(samples, 0.99) * 1e6;
    state.counters["p999_us"] = percentile(samples, 0.999) * 1e6;
    state.counters["max_us"] = *std::max_element(samples.begin(), samples.end()) * 1e6;
    sleigh::Stage::instance().reset();
    backend.uninstall();
    store.reset(); // closed before its folder goes
    sleigh::setLogEnabled(true);
}

BENCHMARK(BM_FindInTouchHandler)
    ->ArgNames({"sqlite", "pace_ms"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Iterations(2000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindInTouchHandler)
    ->ArgNames({"sqlite", "pace_ms"})
    ->Args({0, 200})
    ->Args({1, 200})
    ->Iterations(500)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

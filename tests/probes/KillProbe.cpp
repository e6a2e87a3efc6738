// The kill probe: the game is killed with SIGKILL at random moments of headless and real-time
// (window) runs of the built-in player, many of them just as a completed level is being
// stored, and restarted on the same data folder each time. After every kill the store must
// open and read back, keep every level whose completion line was printed, never lose the
// first-run marker, never move a file aside, and the next run must not complain about it.
//
//   kill_probe GAME KILLS [SEED [REAL_TIME_EVERY]]
//
// One run in REAL_TIME_EVERY (default 5) is a real-time one; they need an X server (DISPLAY),
// without one every run is headless. Exit status
// 0 when every check held, 1 at the first that did not (it is printed), 2 for bad arguments.
#include "ChildRun.h"

#include <sys/wait.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kKillsPerFolder = 10; // then a fresh folder, so first runs are killed too
// A window's timed kills fall in its first seconds (start-up, the first-run writes); its
// other kills come at its first completion, some 20 s in.
constexpr double kRealTimeSpan = 8.0;
constexpr const char* kStoreFile = "yulefind-store.sqlite3";

struct Totals {
    int kills = 0, headless = 0, realTime = 0, atWrite = 0, beforeLine = 0, finished = 0;
};

/// What one data folder has been through: the least it must hold now.
struct Folder {
    fs::path path;
    int progress = 0;    ///< the highest progress a printed completion line stands for
    int stored = 0;      ///< what the store held after the last run
    bool marked = false; ///< a run got past its start, so the first-run marker is stored
};

struct Plan {
    bool realTime = false;
    bool atWrite = false; ///< killed just after a "level_Complite" line, else at a time
    int completion = 1;   ///< which completion line of the run (at a write)
    double seconds = 0;   ///< when to kill (at a time)
    int microseconds = 0; ///< delay after the line (at a write)
};

bool startsWith(const std::string& s, const std::string& prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::map<std::string, std::string> storeEntries(const std::string& game, const Folder& f,
                                                int& status) {
    const std::string out = probes::runToEnd({game, "--print-store", "--data-dir", f.path}, status);
    std::map<std::string, std::string> entries;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        if (auto eq = line.find('='); eq != std::string::npos)
            entries[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return entries;
}

/// The problem with `f` after a run, or empty when every check holds.
std::string check(const std::string& game, Folder& f, const std::string& err) {
    if (err.find("key-value store") != std::string::npos)
        return "the run complained about the store: " + err;
    if (err.find("Sanitizer") != std::string::npos) return "the run hit a sanitizer: " + err;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(f.path, ec)) {
        const std::string name = entry.path().filename().string();
        if (!startsWith(name, kStoreFile) || name.find(".broken") != std::string::npos)
            return "a file was left or moved aside: " + name;
    }
    int status = 0;
    auto entries = storeEntries(game, f, status);
    if (status != 0) return "--print-store failed with status " + std::to_string(status);
    int stored = 0;
    if (auto it = entries.find("GET_LEVEL_NO"); it != entries.end())
        std::from_chars(it->second.data(), it->second.data() + it->second.size(), stored);
    if (stored < f.progress)
        return "progress " + std::to_string(stored) + " is below the printed completion's " +
               std::to_string(f.progress);
    if (stored < f.stored)
        return "progress went down from " + std::to_string(f.stored) + " to " +
               std::to_string(stored);
    if (f.marked && entries["isRunMoreThanOnce"] != "true") return "the first-run marker is lost";
    f.stored = stored;
    return {};
}

/// Reads one line of the game log into what the folder must now hold. `pending` is true
/// between a completion's first line and the line that follows its store write.
void note(const std::string& line, Folder& f, bool& pending) {
    if (line == "level_Complite....") {
        pending = true;
        return;
    }
    if (!startsWith(line, "GET_LEVEL_NO===")) return;
    const int next = std::atoi(line.c_str() + 15);
    f.marked = true; // the start-up line comes after the first-run branch
    if (pending) {
        // The level after the tenth is 1 again; the stored progress is then 10.
        f.progress = std::max(f.progress, next == 1 ? 10 : std::min(next, 10));
        pending = false;
    }
}

std::vector<std::string> command(const std::string& game, const Folder& f, bool realTime) {
    std::vector<std::string> args{game, "--autoplay", "--data-dir", f.path.string()};
    if (!realTime) args.insert(args.begin() + 1, "--headless");
    return args;
}

/// Runs the game once on `f` and kills it as `plan` says; true when it was killed (false
/// when it ended first). `pendingAtKill` tells whether a completion's write had begun
/// without its closing line.
bool runAndKill(const std::string& game, Folder& f, const Plan& plan, const fs::path& errPath,
                bool& pendingAtKill) {
    probes::ChildRun run(command(game, f, plan.realTime), {"SDL_AUDIODRIVER=dummy"},
                         errPath.string());
    if (!run.started()) return false;
    const auto start = Clock::now();
    const auto limit = start + std::chrono::seconds(plan.realTime ? 120 : 600);
    const auto killAt =
        plan.atWrite ? limit
                     : start + std::chrono::microseconds(static_cast<long>(plan.seconds * 1e6));
    bool pending = false;
    int completions = 0;
    for (;;) {
        auto line = run.nextLine(std::min(killAt, limit));
        if (!line) {
            if (run.ended()) {
                run.wait();
                return false;
            }
            break; // the moment came
        }
        note(*line, f, pending);
        if (plan.atWrite && *line == "level_Complite...." && ++completions == plan.completion) {
            std::this_thread::sleep_for(std::chrono::microseconds(plan.microseconds));
            break;
        }
    }
    run.kill();
    // Lines the game wrote before it died still count: they were printed.
    while (auto line = run.nextLine(Clock::now() + std::chrono::milliseconds(200)))
        note(*line, f, pending);
    pendingAtKill = pending;
    return true;
}

/// Wall time of one whole headless run of the built-in player: the span the timed kills
/// are spread over.
double wholeRunSeconds(const std::string& game, const fs::path& work) {
    Folder f{work / "timing"};
    fs::create_directories(f.path);
    const auto start = Clock::now();
    int status = 0;
    probes::runToEnd(command(game, f, false), status);
    return std::chrono::duration<double>(Clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv) {
    int kills = 0, realTimeEvery = 5;
    unsigned seed = 20261223;
    if (argc < 3 || argc > 5 || (kills = std::atoi(argv[2])) <= 0 ||
        (argc >= 4 && (seed = static_cast<unsigned>(std::strtoul(argv[3], nullptr, 10))) == 0) ||
        (argc == 5 && (realTimeEvery = std::atoi(argv[4])) <= 0)) {
        std::fprintf(stderr, "usage: kill_probe GAME KILLS [SEED [REAL_TIME_EVERY]]\n");
        return 2;
    }
    const std::string game = fs::absolute(argv[1]).string();
    const bool display = std::getenv("DISPLAY") && *std::getenv("DISPLAY");
    // On the disk, not in memory: a store write then takes long enough to be hit.
    const fs::path work = fs::absolute("kill-probe-" + std::to_string(::getpid()));
    fs::remove_all(work);
    fs::create_directories(work);
    const double span = wholeRunSeconds(game, work);
    std::printf("kill probe: seed %u, %d kills, a whole headless run takes %.1f s%s\n", seed, kills,
                span, display ? "" : ", no display: headless only");
    std::fflush(stdout);

    std::mt19937 random(seed);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    Totals t;
    Folder folder;
    int folders = 0, attempt = 0, killsHere = kKillsPerFolder;
    while (t.kills < kills) {
        if (killsHere == kKillsPerFolder) {
            fs::remove_all(folder.path);
            folder = Folder{work / ("data-" + std::to_string(folders++))};
            fs::create_directories(folder.path);
            killsHere = 0;
        }
        Plan plan;
        plan.realTime = display && (attempt++ % realTimeEvery == realTimeEvery - 1);
        plan.atWrite = unit(random) < 0.5;
        // The built-in player plays from the highest open level to the tenth, so a folder
        // further on has fewer completions and a shorter run.
        const int levelsLeft = 11 - std::max(folder.stored, 1);
        const int reachable = plan.realTime ? 1 : std::min(3, levelsLeft);
        plan.completion = 1 + std::min(reachable - 1, static_cast<int>(unit(random) * reachable));
        plan.seconds = unit(random) * (plan.realTime ? kRealTimeSpan : span * levelsLeft / 10.0);
        plan.microseconds = static_cast<int>(unit(random) * 3000);
        const fs::path errPath = work / "run.stderr";
        bool pending = false;
        const bool killed = runAndKill(game, folder, plan, errPath, pending);
        std::string problem = check(game, folder, readAll(errPath));
        if (!problem.empty()) {
            std::printf("kill probe: after %s %s run (%s): %s\nkill probe: data folder kept: %s\n",
                        killed ? "a killed" : "an unkilled",
                        plan.realTime ? "real-time" : "headless",
                        plan.atWrite ? "at a store write" : "at a random moment", problem.c_str(),
                        folder.path.c_str());
            return 1;
        }
        if (!killed) {
            ++t.finished;
            continue;
        }
        ++t.kills;
        ++killsHere;
        ++(plan.realTime ? t.realTime : t.headless);
        t.atWrite += plan.atWrite;
        t.beforeLine += pending;
        if (t.kills % 100 == 0) {
            std::printf("kill probe: %d kills so far\n", t.kills);
            std::fflush(stdout);
        }
    }
    fs::remove_all(work);
    std::printf(
        "kill probe: %d kills (%d headless, %d real-time; %d just after a completion began, "
        "%d of them before its closing line), %d runs ended before their kill, %d folders; "
        "nothing lost\n",
        t.kills, t.headless, t.realTime, t.atWrite, t.beforeLine, t.finished, folders);
    return 0;
}

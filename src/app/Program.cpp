/*
 * Turns the command line into one finished run and an exit status. runProgram checks the options
 * and the files they name before it builds anything of the game, so bad input returns 2 with no
 * backend opened. It then sets up the log, the asset root and the store on the shared stage, and
 * hands a Run to runOn. There the backend opens, the application launches, and a GameRun is ticked
 * by the backend's loop until it ends. Launching reads the stage's store, so the store has to be
 * set before runOn is called.
 */
#include "app/Program.h"

#include "app/AssetFolder.h"
#include "app/CommandLine.h"
#include "app/GameApplication.h"
#include "app/GameRun.h"
#include "app/NativeEntry.h"
#include "app/Replay.h"
#include "app/SaveStore.h"
#include "app/Session.h"
#include "app/TouchRecorder.h"
#include "flow/Flow.h"

#include <sleigh/backends/MakeBackend.h>
#include <sleigh/sleigh.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>

namespace app {
namespace {

std::optional<std::vector<ReplayEvent>> loadReplay(const std::string& path, std::ostream& err) {
    // A folder opens as a stream on Linux and reads as nothing: it is not a replay.
    std::error_code ec;
    std::ifstream in;
    // The error_code overload does not throw. For a missing path it gives false, the open then
    // fails, and the same message covers both cases.
    if (!std::filesystem::is_directory(path, ec)) in.open(path, std::ios::binary);
    std::ostringstream text;
    if (in.is_open()) text << in.rdbuf();
    if (!in.is_open() || in.bad()) {
        err << "yulefind: cannot read the replay file '" << path << "'\n";
        return std::nullopt;
    }
    // An empty file is a valid replay with no events: the text is empty and the parser finds no
    // problem.
    ReplayParseResult parsed = parseReplay(text.str());
    if (!parsed.ok()) {
        err << "yulefind: replay '" << path << "' " << parsed.error << '\n';
        return std::nullopt;
    }
    // A member of a local is not moved implicitly on return; without std::move the whole event
    // list would be copied.
    return std::move(parsed.events);
}

/// What every run needs besides its backend.
struct Run {
    // The references and the raw recorder pointer borrow from runProgram, whose locals outlive the
    // run. Only the plan is owned, and runOn moves it out, so a Run serves once.
    const Options& options;
    SessionPlan plan;
    TouchRecorder* recorder;
    std::ostream& err;
};

using sleigh::backends::BackendKind;

BackendKind backendFor(const Options& options) {
    if (!options.headless) return BackendKind::Window;
    // Screenshots need real pixels; everything else of a headless run stays headless.
    return options.screenshots.empty() ? BackendKind::Headless : BackendKind::HeadlessWithPixels;
}

const char* missingBackend(BackendKind kind) {
    return kind == BackendKind::Window ? "this build has no window backend; use --headless"
                                       : "this build has no renderer for screenshots";
}

/// Opens the backend, launches the application on it, ticks the run frame by frame through
/// the backend's loop, then ends the run while the backend is still installed.
int runOn(BackendKind kind, Run& run, GameApplication& application) {
    std::unique_ptr<sleigh::kit::Platform> backend = sleigh::backends::makeBackend(kind);
    if (!backend) {
        run.err << "yulefind: " << missingBackend(kind) << '\n';
        return 1;
    }
    // Must come before applicationDidFinishLaunching, which may create the view that these
    // attributes are for.
    application.initGLContextAttrs();
    sleigh::kit::PlatformOptions o;
    o.visibleSize = run.options.size;
    // The desktop knows the game by its name; the view inside keeps the name it is made with.
    o.title = "Yulefind";
    o.renderer = run.options.renderer;
    o.rendererVariable = "YULEFIND_RENDERER";
    o.firstPictures = flow::firstScenePictures();
    // A failed open returns before install, so uninstall is only ever paired with an install that
    // happened.
    if (!backend->open(o)) {
        run.err << "yulefind: " << backend->error() << '\n';
        return 1;
    }
    backend->install();
    application.applicationDidFinishLaunching();
    // The lambda holds the backend by reference; the backend is declared earlier and so is
    // destroyed after the GameRun that keeps the lambda.
    GameRun game(
        std::move(run.plan), [&](const std::string& path) { return backend->saveScreenshot(path); },
        run.recorder, run.err);
    game.begin();
    backend->run(game);
    // Flushes the store and resets the stage, which has to happen before uninstall.
    const int status = game.end();
    backend->uninstall();
    return status;
}

} // namespace

std::string assetFolder() {
    const char* env = std::getenv("YULEFIND_ASSETS");
    // getenv gives null for an unset variable; it becomes empty text, so unset and empty are
    // treated alike.
    return findAssetFolder(runningExecutable(), env ? env : "", YULEFIND_ASSET_DIR).string();
}

int runProgram(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    CommandLineResult cl = parseCommandLine(args);
    if (!cl.ok()) {
        err << "yulefind: " << cl.error << '\n';
        return 2;
    }
    const Options& options = cl.options;
    if (options.help) {
        out << usageText();
        return 0;
    }
    if (options.version) {
        out << "yulefind " << YULEFIND_VERSION << '\n';
        return 0;
    }
    SessionPlan plan;
    if (!options.replayPath.empty()) {
        auto events = loadReplay(options.replayPath, err);
        if (!events) return 2;
        plan.replay = std::move(*events);
    }
    for (const auto& shot : options.screenshots) {
        // Found out now rather than after the run that was asked to reach it.
        std::filesystem::path folder = std::filesystem::path(shot.path).parent_path();
        std::error_code ec;
        // A bare name such as "shot.png" has an empty parent and means the current folder, so it
        // passes; "out/shot.png" needs "out" to exist.
        if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
            err << "yulefind: the folder of the screenshot '" << shot.path << "' does not exist\n";
            return 2;
        }
    }
    std::filesystem::path dataDir =
        options.dataDir.empty() ? defaultDataDir(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"))
                                : std::filesystem::path(options.dataDir);
    // Returns before the record file is opened and the application is created, so printing the
    // store neither truncates a recording nor starts the game.
    if (options.printStore) return printSaveStore(dataDir, out, err);

    std::ofstream recordFile;
    std::unique_ptr<TouchRecorder> recorder;
    if (!options.recordPath.empty()) {
        // Opening empties an existing file, so this waits until the replay and screenshot folders
        // have been accepted.
        recordFile.open(options.recordPath, std::ios::binary | std::ios::trunc);
        if (!recordFile) {
            err << "yulefind: cannot write the record file '" << options.recordPath << "'\n";
            return 2;
        }
        // The stream is declared before the recorder, so it is destroyed after it.
        recorder = std::make_unique<TouchRecorder>(recordFile);
    }
    plan.seconds = options.seconds;
    plan.screenshots = options.screenshots;
    plan.autoplay = options.autoplay;
    plan.headless = options.headless;

    // Set before the launch, which already writes a game log line.
    sleigh::setLogEnabled(!options.quiet);
    GameApplication& application = yulefind_native_init();
    auto& stage = sleigh::Stage::instance();
    stage.setAssetRoot(assetFolder());
    stage.setStore(openSaveStore(dataDir, err));

    Run run{options, std::move(plan), recorder.get(), err};
    const int status = runOn(backendFor(options), run, application);
    // Runs whatever the status, even when no backend could be opened.
    if (recorder) recorder->finish();
    return status;
}

} // namespace app

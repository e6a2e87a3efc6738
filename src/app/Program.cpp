#include "app/Program.h"

#include "app/CommandLine.h"
#include "app/GameApplication.h"
#include "app/NativeEntry.h"
#include "app/Replay.h"
#include "app/SaveStore.h"
#include "app/Session.h"
#include "app/TouchRecorder.h"

#include <sleigh/headless/HeadlessBackend.h>
#include <sleigh/sleigh.h>
#ifdef YULEFIND_HAS_SDL
#include <sleigh/sdl/SdlBackend.h>
#endif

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
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        err << "yulefind: cannot read the replay file '" << path << "'\n";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    ReplayParseResult parsed = parseReplay(text.str());
    if (!parsed.ok()) {
        err << "yulefind: replay '" << path << "' " << parsed.error << '\n';
        return std::nullopt;
    }
    return std::move(parsed.events);
}

/// What every run needs besides its backend.
struct Run {
    const Options& options;
    SessionPlan plan;
    TouchRecorder* recorder;
    std::ostream& err;
};

/// Runs frames through `loop` (a function that calls its argument before every frame until
/// it returns false), then ends the session and clears the stage while the backend lives.
template <class Loop> int play(Run& run, Session::Screenshooter shoot, Loop&& loop) {
    auto& stage = sleigh::Stage::instance();
    Session session(std::move(run.plan), std::move(shoot), run.recorder);
    loop([&] {
        double now = stage.getTime();
        return session.beforeFrame(now, now + stage.getAnimationInterval());
    });
    int status = session.finish(stage.getTime(), run.err);
    // Every write is durable already; the checkpoint just leaves a tidy file behind.
    stage.getStore().flush();
    stage.reset();
    return status;
}

int runHeadless(Run& run, GameApplication& application) {
    auto& stage = sleigh::Stage::instance();
    sleigh::headless::HeadlessBackend headless;
    headless.install();
    stage.setVisibleSize(run.options.size);
    application.initGLContextAttrs();
    application.applicationDidFinishLaunching();

    Session::Screenshooter shoot;
#ifdef YULEFIND_HAS_SDL
    // Screenshots need real pixels: the offscreen SDL renderer draws the frames that are
    // saved, while picture sizes, fonts, sound and the clock stay the headless backend's.
    std::unique_ptr<sleigh::sdl::SdlBackend> pixels;
    if (!run.options.screenshots.empty()) {
        pixels = std::make_unique<sleigh::sdl::SdlBackend>();
        sleigh::sdl::SdlOptions o;
        o.visibleSize = run.options.size;
        o.offscreen = true;
        o.audio = false;
        o.vsync = false;
        if (!pixels->open(o)) {
            run.err << "yulefind: screenshots need the offscreen renderer: " << pixels->error()
                    << '\n';
            stage.reset();
            stage.setBackend({});
            return 1;
        }
        shoot = [&](const std::string& path) {
            // Only the frame being saved is drawn, through the offscreen renderer.
            sleigh::Backend saved = stage.backend();
            sleigh::Backend drawing = saved;
            drawing.renderer = pixels->services().renderer;
            stage.setBackend(drawing);
            bool ok = pixels->saveScreenshot(path);
            stage.setBackend(saved);
            return ok;
        };
    }
#else
    if (!run.options.screenshots.empty()) {
        run.err << "yulefind: this build has no renderer for screenshots\n";
        return 1;
    }
#endif
    sleigh::headless::HeadlessLoop loop(headless);
    int status = play(run, shoot, [&](const std::function<bool()>& before) {
        loop.run([&](double) { return before(); });
    });
    stage.setBackend({});
    return status;
}

#ifdef YULEFIND_HAS_SDL
int runWindow(Run& run, GameApplication& application) {
    auto& stage = sleigh::Stage::instance();
    sleigh::sdl::SdlBackend window;
    application.initGLContextAttrs();
    sleigh::sdl::SdlOptions o;
    o.visibleSize = run.options.size;
    // The desktop knows the game by its name; the view inside keeps the name it is made with.
    o.title = "Yulefind";
    if (auto choice = sleigh::sdl::parseRendererChoice(run.options.renderer)) o.renderer = *choice;
    if (!window.open(o)) {
        run.err << "yulefind: " << window.error() << '\n';
        return 1;
    }
    window.install();
    stage.setVisibleSize(run.options.size);
    application.applicationDidFinishLaunching();
    int status = play(
        run, [&](const std::string& path) { return window.saveScreenshot(path); },
        [&](const std::function<bool()>& before) { window.run([&](double) { return before(); }); });
    stage.setBackend({});
    return status;
}
#endif

} // namespace

std::string assetFolder() {
    const char* env = std::getenv("YULEFIND_ASSETS");
    if (env && *env) return env;
    return YULEFIND_ASSET_DIR;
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
        if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
            err << "yulefind: the folder of the screenshot '" << shot.path << "' does not exist\n";
            return 2;
        }
    }
    std::filesystem::path dataDir =
        options.dataDir.empty() ? defaultDataDir(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"))
                                : std::filesystem::path(options.dataDir);
    if (options.printStore) return printSaveStore(dataDir, out, err);

    std::ofstream recordFile;
    std::unique_ptr<TouchRecorder> recorder;
    if (!options.recordPath.empty()) {
        recordFile.open(options.recordPath, std::ios::binary | std::ios::trunc);
        if (!recordFile) {
            err << "yulefind: cannot write the record file '" << options.recordPath << "'\n";
            return 2;
        }
        recorder = std::make_unique<TouchRecorder>(recordFile);
    }
    plan.seconds = options.seconds;
    plan.screenshots = options.screenshots;
    plan.autoplay = options.autoplay;
    plan.headless = options.headless;

    sleigh::setLogEnabled(!options.quiet);
    GameApplication& application = yulefind_native_init();
    auto& stage = sleigh::Stage::instance();
    stage.setAssetRoot(assetFolder());
    stage.setStore(openSaveStore(dataDir, err));

    Run run{options, std::move(plan), recorder.get(), err};
    int status = 0;
    if (options.headless) {
        status = runHeadless(run, application);
    } else {
#ifdef YULEFIND_HAS_SDL
        status = runWindow(run, application);
#else
        err << "yulefind: this build has no window backend; use --headless\n";
        status = 1;
#endif
    }
    if (recorder) recorder->finish();
    return status;
}

} // namespace app

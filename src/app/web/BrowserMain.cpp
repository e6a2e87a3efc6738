// The game in a browser page. The page script puts the boot files into the program's file
// system, then runs main with the page's arguments ("--replay FILE" for ?replay=). main
// returns at once; the browser's animation frames tick the run from then on.
#include "app/CommandLine.h"
#include "app/GameApplication.h"
#include "app/GameRun.h"
#include "app/NativeEntry.h"
#include "app/Replay.h"

#include <sleigh/MemoryStore.h>
#include <sleigh/sleigh.h>
#include <sleigh/web/LocalStorageStore.h>
#include <sleigh/web/WebBackend.h>

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

extern "C" void yf_run_finished(int status);

namespace {

// Where the page script puts the packaged game files.
constexpr const char* kAssetRoot = "/assets";

std::vector<app::ReplayEvent> loadReplay(const std::string& path, bool& ok) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    app::ReplayParseResult parsed = app::parseReplay(text.str());
    ok = in.good() || in.eof();
    if (!ok) {
        std::cerr << "yulefind: cannot read the replay file '" << path << "'\n";
    } else if (!parsed.ok()) {
        std::cerr << "yulefind: replay '" << path << "' " << parsed.error << '\n';
        ok = false;
    }
    return std::move(parsed.events);
}

int start(const app::Options& options) {
    app::SessionPlan plan;
    const bool replay = !options.replayPath.empty();
    if (replay) {
        bool ok = false;
        plan.replay = loadReplay(options.replayPath, ok);
        if (!ok) return 2;
        // A replay runs to its end on the virtual clock, as it does headless.
        plan.headless = true;
    }
    plan.seconds = options.seconds;
    GameApplication& application = yulefind_native_init();
    auto& stage = sleigh::Stage::instance();
    stage.setAssetRoot(kAssetRoot);
    // A replay starts from a fresh store, as a headless replay in an empty folder does, and
    // leaves the player's saved progress alone.
    if (replay) {
        stage.setStore(std::make_unique<sleigh::MemoryStore>());
    } else {
        stage.setStore(std::make_unique<sleigh::web::LocalStorageStore>());
    }
    // The page lives on after main returns, and so do these.
    auto* backend = new sleigh::web::WebBackend();
    backend->setVirtualClock(replay);
    application.initGLContextAttrs();
    sleigh::kit::PlatformOptions o;
    o.visibleSize = options.size;
    o.title = "Yulefind";
    if (!backend->open(o)) {
        std::cerr << "yulefind: " << backend->error() << '\n';
        return 1;
    }
    backend->install();
    application.applicationDidFinishLaunching();
    auto* game = new app::GameRun(std::move(plan), {}, nullptr, std::cerr);
    backend->onStopped([game, backend] {
        const int status = game->end();
        backend->uninstall();
        std::cout.flush();
        yf_run_finished(status);
    });
    game->begin();
    backend->run(*game);
    return 0;
}

void collectTexts(const sleigh::Node& node, std::string& out) {
    if (const auto* label = dynamic_cast<const sleigh::Label*>(&node)) {
        out += label->getString();
        out += '\n';
    }
    for (const sleigh::Node* child : node.getChildren())
        collectTexts(*child, out);
}

void collectPictures(const sleigh::Node& node, std::string& out) {
    if (const auto* sprite = dynamic_cast<const sleigh::Sprite*>(&node)) {
        const sleigh::Size size = sprite->getContentSize();
        out += sleigh::format("%s %gx%g\n", sprite->getTextureFile().c_str(),
                              static_cast<double>(size.width), static_cast<double>(size.height));
    }
    for (const sleigh::Node* child : node.getChildren())
        collectPictures(*child, out);
}

} // namespace

extern "C" {
/// For the page's tests: the game time of the frame shown now, in seconds.
EMSCRIPTEN_KEEPALIVE double yf_game_time() {
    return sleigh::Stage::instance().getTime();
}

/// For the page's tests: the text of every label in the running scene, one a line, in draw
/// order (valid until the next call).
EMSCRIPTEN_KEEPALIVE const char* yf_scene_texts() {
    static std::string out;
    out.clear();
    if (const sleigh::Scene* scene = sleigh::Stage::instance().getRunningScene())
        collectTexts(*scene, out);
    return out.c_str();
}

/// For the page's tests: every sprite of the running scene as "PICTURE WxH" (its size in
/// points, which its touch box follows), one a line, in draw order (valid until the next call).
EMSCRIPTEN_KEEPALIVE const char* yf_scene_pictures() {
    static std::string out;
    out.clear();
    if (const sleigh::Scene* scene = sleigh::Stage::instance().getRunningScene())
        collectPictures(*scene, out);
    return out.c_str();
}
}

int main(int argc, char** argv) {
    app::CommandLineResult cl =
        app::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!cl.ok()) {
        std::cerr << "yulefind: " << cl.error << '\n';
        yf_run_finished(2);
        return 2;
    }
    const int status = start(cl.options);
    if (status != 0) yf_run_finished(status);
    return status;
}

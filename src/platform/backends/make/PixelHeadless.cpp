#include "PixelHeadless.h"

#include "sleigh/Stage.h"

namespace sleigh::backends {

namespace {
sdl::SdlOptions offscreenPixels() {
    sdl::SdlOptions o;
    o.offscreen = true;
    o.audio = false;
    o.vsync = false;
    return o;
}
} // namespace

PixelHeadless::PixelHeadless() : pixels_(offscreenPixels()) {}

bool PixelHeadless::open(const kit::PlatformOptions& options) {
    error_.clear();
    headless_.open(options);
    // The renderer has no title of its own to show: the headless backend keeps it.
    kit::PlatformOptions drawing = options;
    drawing.title.clear();
    if (!pixels_.open(drawing)) {
        error_ = "screenshots need the offscreen renderer: " + pixels_.error();
        return false;
    }
    return true;
}

bool PixelHeadless::saveScreenshot(const std::string& path) {
    // Only the frame being saved is drawn, through the offscreen renderer.
    Stage& stage = Stage::instance();
    const sleigh::Backend saved = stage.backend();
    sleigh::Backend drawing = saved;
    drawing.renderer = pixels_.services().renderer;
    stage.setBackend(drawing);
    const bool ok = pixels_.saveScreenshot(path);
    stage.setBackend(saved);
    return ok;
}

} // namespace sleigh::backends

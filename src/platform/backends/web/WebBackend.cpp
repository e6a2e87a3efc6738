#include "sleigh/web/WebBackend.h"

#include "PageFiles.h"
#include "WebAudio.h"
#include "WebGlRenderer.h"
#include "WebPage.h"

#include "sleigh/Log.h"
#include "sleigh/Stage.h"
#include "sleigh/headless/PngImageSource.h"
#include "sleigh/kit/FramePacer.h"
#include "sleigh/kit/FreeTypeFontMetrics.h"
#include "sleigh/kit/TouchTracker.h"
#include "sleigh/kit/Visibility.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

namespace sleigh::web {

struct WebBackend::Impl {
    bool virtualClock = false;
    std::string error;
    std::string title;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    headless::PngImageSource images;
    kit::FreeTypeFontMetrics fonts;
    std::unique_ptr<detail::WebGlRenderer> renderer;
    detail::WebAudio audio;
    detail::PageFiles files;
    kit::TouchTracker touches;
    kit::Visibility visibility;
    kit::FrameTicker* ticker = nullptr;
    std::function<void()> stopped;
    std::unique_ptr<kit::FramePacer> pacer;

    bool frame(double nowMs);
    bool step(double dt);
    void pointer(int phase, int kind, double id, float x, float y);
    void pageVisibility(bool hidden);
};

namespace {
// Milliseconds of each animation frame that a run on the virtual clock spends stepping.
constexpr double kVirtualBudgetMs = 12.0;

WebBackend::Impl* current = nullptr; // the page's one backend, for the page's calls

void queue(const std::optional<kit::TouchEvent>& e) {
    if (e) Stage::instance().queueTouch(e->phase, e->location);
}

EM_BOOL onAnimationFrame(double nowMs, void* impl) {
    return static_cast<WebBackend::Impl*>(impl)->frame(nowMs) ? EM_TRUE : EM_FALSE;
}
} // namespace

bool WebBackend::Impl::step(double dt) {
    Stage& stage = Stage::instance();
    if (!ticker->tick(stage.getTime() + dt)) {
        ticker = nullptr;
        renderer->setMuted(false);
        if (stopped) stopped();
        return false;
    }
    stage.frame(dt);
    return true;
}

bool WebBackend::Impl::frame(double nowMs) {
    if (ticker == nullptr) return false;
    Stage& stage = Stage::instance();
    if (!virtualClock) return step(pacer->beginFrame(nowMs / 1000.0));
    // On the virtual clock every frame is one interval, and as many run per animation frame
    // as fit in a share of it; only the last is drawn, so a replay goes as fast as the
    // game logic allows, not at the pace of the page's drawing.
    const double start = emscripten_get_now();
    for (;;) {
        const bool last = emscripten_get_now() - start >= kVirtualBudgetMs;
        renderer->setMuted(!last);
        if (last) stage.markChanged();
        if (!step(stage.getAnimationInterval())) return false;
        if (last) return true;
    }
}

void WebBackend::Impl::pointer(int phase, int kind, double id, float x, float y) {
    if (virtualClock || !renderer) return;
    const kit::Pointer p{kind == 0 ? kit::Pointer::Kind::Mouse : kit::Pointer::Kind::Finger,
                         static_cast<std::int64_t>(id)};
    const kit::Letterbox& box = renderer->screenBox();
    const Vec2 at{x, y};
    if (phase == 0) {
        queue(touches.press(p, at, box));
    } else if (phase == 1) {
        queue(touches.move(p, at, box));
    } else if (phase == 2) {
        queue(touches.release(p, at, box));
    } else {
        queue(touches.cancel());
    }
}

void WebBackend::Impl::pageVisibility(bool hidden) {
    if (virtualClock) return;
    if (hidden) {
        visibility.hide(touches);
    } else {
        visibility.show();
        Stage::instance().markChanged();
    }
}

WebBackend::WebBackend() : impl_(std::make_unique<Impl>()) {}

WebBackend::~WebBackend() {
    if (current == impl_.get()) current = nullptr;
    uninstall();
    impl_->renderer.reset();
    if (impl_->context) emscripten_webgl_destroy_context(impl_->context);
}

void WebBackend::setVirtualClock(bool on) {
    impl_->virtualClock = on;
}

void WebBackend::onStopped(std::function<void()> stopped) {
    impl_->stopped = std::move(stopped);
}

bool WebBackend::open(const kit::PlatformOptions& options) {
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.alpha = EM_FALSE;
    attrs.depth = EM_FALSE;
    attrs.stencil = EM_FALSE;
    attrs.antialias = EM_FALSE;
    attrs.premultipliedAlpha = EM_FALSE;
    // A frame with nothing changed draws nothing, and the browser then keeps showing the
    // last frame; the buffer need not be kept (keeping it costs a copy every frame).
    attrs.preserveDrawingBuffer = EM_FALSE;
    impl_->context = emscripten_webgl_create_context("#canvas", &attrs);
    if (impl_->context <= 0) {
        impl_->error = "this browser gives the page no WebGL";
        impl_->context = 0;
        return false;
    }
    emscripten_webgl_make_context_current(impl_->context);
    Stage& stage = Stage::instance();
    stage.setVisibleSize(options.visibleSize);
    impl_->renderer =
        std::make_unique<detail::WebGlRenderer>(options.visibleSize, stage.getVisibleOrigin());
    impl_->title = options.title;
    if (!options.title.empty()) emscripten_set_window_title(options.title.c_str());
    current = impl_.get();
    return true;
}

const std::string& WebBackend::error() const {
    return impl_->error;
}

Backend WebBackend::services() {
    return {&impl_->images, &impl_->fonts, impl_->renderer.get(), &impl_->audio, &impl_->files};
}

void WebBackend::install() {
    Stage::instance().setBackend(services());
}

void WebBackend::uninstall() {
    Stage& stage = Stage::instance();
    if (impl_->renderer && stage.backend().renderer == impl_->renderer.get()) stage.setBackend({});
}

void WebBackend::run(kit::FrameTicker& ticker) {
    impl_->ticker = &ticker;
    impl_->pacer = std::make_unique<kit::FramePacer>(Stage::instance().getAnimationInterval());
    emscripten_request_animation_frame_loop(onAnimationFrame, impl_.get());
}

void WebBackend::hide() {
    impl_->visibility.hide(impl_->touches);
}

void WebBackend::show() {
    impl_->visibility.show();
}

std::string WebBackend::title() const {
    return impl_->title;
}

bool WebBackend::saveScreenshot(const std::string& path) {
    diagnostic("cannot save screenshot '%s': a page has no files to write", path.c_str());
    return false;
}

} // namespace sleigh::web

// The page's calls into the backend (see web/page.js).
extern "C" {

/// A pointer went down (phase 0), moved (1), up (2) or was cancelled (3) at drawing-buffer
/// pixel (x, y); kind 0 is the mouse, 1 a finger or pen with the page's pointer id.
EMSCRIPTEN_KEEPALIVE void yf_pointer(int phase, int kind, double id, float x, float y) {
    if (sleigh::web::current) sleigh::web::current->pointer(phase, kind, id, x, y);
}

/// The page was hidden (1) or shown (0).
EMSCRIPTEN_KEEPALIVE void yf_visibility(int hidden) {
    if (sleigh::web::current) sleigh::web::current->pageVisibility(hidden != 0);
}

/// Something the page shows has changed outside the game (a picture decoded, a resize).
EMSCRIPTEN_KEEPALIVE void yf_redraw() {
    sleigh::Stage::instance().markChanged();
}

/// Called on every touch start and end and click: lets sound play from then on.
EMSCRIPTEN_KEEPALIVE void yf_unlock_audio() {
    yf_audio_unlock();
}
}

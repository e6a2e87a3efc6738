#include "sleigh/web/WebBackend.h"

#include "WebAudio.h"
#include "WebGlRenderer.h"
#include "WebPage.h"

#include "sleigh/Application.h"
#include "sleigh/Stage.h"
#include "sleigh/headless/FreeTypeFontMetrics.h"
#include "sleigh/headless/PngImageSource.h"
#include "sleigh/sdl/FramePacer.h"
#include "sleigh/sdl/TouchTracker.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

namespace sleigh::web {

struct WebBackend::Impl {
    WebOptions options;
    std::string error;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    headless::PngImageSource images;
    headless::FreeTypeFontMetrics fonts;
    std::unique_ptr<detail::WebGlRenderer> renderer;
    detail::WebAudio audio;
    sdl::TouchTracker touches;
    bool background = false;
    BeforeFrame beforeFrame;
    std::function<void()> finished;
    std::unique_ptr<sdl::FramePacer> pacer;
    bool running = false;

    bool frame(double nowMs);
    void pointer(int phase, int kind, double id, float x, float y);
    void visibility(bool hidden);
};

namespace {
WebBackend::Impl* current = nullptr; // the page's one backend, for the page's calls

void queue(const std::optional<sdl::TouchEvent>& e) {
    if (e) Stage::instance().queueTouch(e->phase, e->location);
}

EM_BOOL onAnimationFrame(double nowMs, void* impl) {
    return static_cast<WebBackend::Impl*>(impl)->frame(nowMs) ? EM_TRUE : EM_FALSE;
}
} // namespace

bool WebBackend::Impl::frame(double nowMs) {
    if (!running) return false;
    Stage& stage = Stage::instance();
    const double dt =
        options.virtualClock ? stage.getAnimationInterval() : pacer->beginFrame(nowMs / 1000.0);
    if (beforeFrame && !beforeFrame(stage.getTime())) {
        running = false;
        if (finished) finished();
        return false;
    }
    stage.frame(dt);
    return true;
}

void WebBackend::Impl::pointer(int phase, int kind, double id, float x, float y) {
    if (options.virtualClock || !renderer) return;
    const sdl::Pointer p{kind == 0 ? sdl::Pointer::Kind::Mouse : sdl::Pointer::Kind::Finger,
                         static_cast<std::int64_t>(id)};
    const sdl::Letterbox& box = renderer->screenBox();
    const Vec2 at{x, y};
    if (phase == 0) {
        queue(touches.press(p, at, box));
    } else if (phase == 1) {
        queue(touches.move(p, at, box));
    } else if (phase == 2) {
        queue(touches.release(p, at, box));
    } else if (touches.isTouching()) {
        queue(touches.cancel());
    }
}

void WebBackend::Impl::visibility(bool hidden) {
    if (options.virtualClock || hidden == background) return;
    background = hidden;
    Application* app = Application::getInstance();
    if (hidden) {
        // A press held while the page goes away never gets its release.
        queue(touches.cancel());
        if (app)
            app->applicationDidEnterBackground();
        else
            Stage::instance().stopAnimation();
    } else {
        if (app)
            app->applicationWillEnterForeground();
        else
            Stage::instance().startAnimation();
        Stage::instance().markChanged();
    }
}

WebBackend::WebBackend() : impl_(std::make_unique<Impl>()) {}

WebBackend::~WebBackend() {
    if (current == impl_.get()) current = nullptr;
    Stage& stage = Stage::instance();
    if (stage.backend().renderer == impl_->renderer.get()) stage.setBackend({});
    impl_->renderer.reset();
    if (impl_->context) emscripten_webgl_destroy_context(impl_->context);
}

bool WebBackend::open(const WebOptions& options) {
    impl_->options = options;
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
    current = impl_.get();
    return true;
}

const std::string& WebBackend::error() const {
    return impl_->error;
}

Backend WebBackend::services() {
    return {&impl_->images, &impl_->fonts, impl_->renderer.get(), &impl_->audio};
}

void WebBackend::install() {
    Stage::instance().setBackend(services());
}

void WebBackend::start(BeforeFrame beforeFrame, std::function<void()> finished) {
    impl_->beforeFrame = std::move(beforeFrame);
    impl_->finished = std::move(finished);
    impl_->pacer = std::make_unique<sdl::FramePacer>(Stage::instance().getAnimationInterval());
    impl_->running = true;
    emscripten_request_animation_frame_loop(onAnimationFrame, impl_.get());
}

} // namespace sleigh::web

// The page's calls into the backend (see the page script).
extern "C" {

/// A pointer went down (phase 0), moved (1), up (2) or was cancelled (3) at drawing-buffer
/// pixel (x, y); kind 0 is the mouse, 1 a finger or pen with the page's pointer id.
EMSCRIPTEN_KEEPALIVE void yf_pointer(int phase, int kind, double id, float x, float y) {
    if (sleigh::web::current) sleigh::web::current->pointer(phase, kind, id, x, y);
}

/// The page was hidden (1) or shown (0).
EMSCRIPTEN_KEEPALIVE void yf_visibility(int hidden) {
    if (sleigh::web::current) sleigh::web::current->visibility(hidden != 0);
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

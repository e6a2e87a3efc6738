#include "SdlBackendImpl.h"

#include "ImageLibrary.h"
#include "LibraryPin.h"

#include "sleigh/Log.h"
#include "sleigh/Stage.h"
#include "sleigh/View.h"
#include "sleigh/kit/FramePacer.h"
#include "sleigh/sdl/SessionBus.h"

#include <SDL_ttf.h>

#include <chrono>
#include <cmath>
#include <thread>

namespace sleigh::sdl {

namespace {
// SDL falls back to its offscreen or dummy driver when no window system answers; a window
// there would never be seen, so for a windowed run that means there is no display, unless
// the user picked such a driver on purpose.
bool realDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return false;
    const std::string name = driver;
    if (name != "offscreen" && name != "dummy") return true;
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    return asked && *asked;
}

double steadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
} // namespace

SdlBackend::SdlBackend(SdlOptions base) : base_(std::move(base)), impl_(std::make_unique<Impl>()) {}

SdlBackend::~SdlBackend() {
    impl_->close();
}

bool SdlBackend::open(const SdlOptions& options) {
    impl_->close();
    if (impl_->start(options)) return true;
    impl_->close();
    return false;
}

bool SdlBackend::open(const kit::PlatformOptions& options) {
    SdlOptions o = base_;
    o.visibleSize = options.visibleSize;
    o.title = options.title;
    if (auto choice = parseRendererChoice(options.renderer)) o.renderer = *choice;
    o.rendererVariable = options.rendererVariable;
    o.audioAfterFirstFrame = o.audio;
    o.firstPictures.clear();
    for (const std::string& name : options.firstPictures)
        o.firstPictures.push_back(Stage::instance().resolveAsset(name));
    return open(o);
}

const std::string& SdlBackend::error() const {
    return impl_->error;
}

sleigh::Backend SdlBackend::services() {
    if (!impl_->renderer) return {};
    return {&impl_->images, &impl_->fonts, impl_->renderer.get(), impl_->audio.get()};
}

void SdlBackend::install() {
    Stage::instance().setBackend(services());
}

void SdlBackend::uninstall() {
    Stage& stage = Stage::instance();
    if (impl_->renderer && stage.backend().renderer == impl_->renderer.get()) stage.setBackend({});
}

bool SdlBackend::Impl::start(const SdlOptions& opts) {
    options = opts;
    error.clear();
    // Environment variables beat ordinary hints in SDL, so the offscreen choice overrides.
    if (options.offscreen) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    } else {
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }
    SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION); // set again for a software renderer
    // Fingers and the mouse are told apart by us; SDL must not turn one into the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // The first frame's pictures are read while SDL connects to the window system, which
    // mostly waits for answers.
    images.prefetch(options.firstPictures, detail::TextureCache::kCropMinPixels);
    preventBusLaunch();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        error = options.offscreen
                    ? std::string("cannot start SDL's offscreen video driver: ") + SDL_GetError()
                    : std::string("no display: ") + SDL_GetError() +
                          "; use --headless to run without a window";
        return false;
    }
    sdlStarted = true;
    if (!options.offscreen && !realDisplay()) {
        error = "no display: no window system is reachable (DISPLAY and WAYLAND_DISPLAY are "
                "unset or unusable); use --headless to run without a window";
        return false;
    }
    if (TTF_Init() != 0) diagnostic("cannot start font rendering: %s", TTF_GetError());

    Stage& stage = Stage::instance();
    // The window opens before the application has made its view; without a title of its own
    // it takes the view's as soon as there is one (see syncTitle).
    const std::string title = !options.title.empty() ? options.title
                              : stage.getView()      ? stage.getView()->getTitle()
                                                     : std::string();
    stage.setVisibleSize(options.visibleSize);
    const int w = static_cast<int>(std::lround(options.visibleSize.width));
    const int h = static_cast<int>(std::lround(options.visibleSize.height));
    if (!openWindowAndRenderer(title, w, h)) return false;
    // After the renderer: making an OpenGL renderer may replace the window's X window.
    if (!options.offscreen) {
        loss.watch(window);
        SDL_ShowWindow(window);
    }
    text = std::make_unique<detail::TextCache>(&fonts);
    renderer = std::make_unique<detail::SdlRenderer>(sdlRenderer, options.visibleSize,
                                                     stage.getVisibleOrigin(), *text, &images);
    audioPending = options.audio && options.audioAfterFirstFrame;
    firstFramePending = true;
    if (options.audio && !audioPending) audio = SdlAudioDevice::open();
    detail::keepLoadedLibraries();
    closed = false;
    visibility = kit::Visibility{};
    touches = kit::TouchTracker{};
    haveCapture = false;
    return true;
}

void SdlBackend::Impl::close() {
    Stage& stage = Stage::instance();
    // The stage must not keep pointers into services that are about to go.
    if (renderer && stage.backend().renderer == renderer.get()) stage.setBackend({});
    renderer.reset();
    text.reset();
    audio.reset();
    // A window destroyed by another program makes these requests fail; the errors must come
    // back while the watch still notes them.
    loss.settle();
    if (sdlRenderer) SDL_DestroyRenderer(sdlRenderer);
    sdlRenderer = nullptr;
    if (window) SDL_DestroyWindow(window);
    window = nullptr;
    loss.stop();
    images.dropPrefetched();
    if (sdlStarted) {
        if (TTF_WasInit()) TTF_Quit();
        detail::quitImages();
        SDL_Quit();
        sdlStarted = false;
    }
}

bool SdlBackend::pumpEvents() {
    if (!impl_->window) return false;
    SDL_Event event;
    while (SDL_PollEvent(&event))
        impl_->handle(event);
    // Destroyed by another program: the game ends as if the window had been closed.
    if (impl_->loss.lost()) impl_->closed = true;
    return !impl_->closed;
}

void SdlBackend::run(kit::FrameTicker& ticker) {
    if (!impl_->window) return;
    Stage& stage = Stage::instance();
    kit::FramePacer pacer(stage.getAnimationInterval());
    const bool fixed = impl_->options.fixedStep;
    while (true) {
        pacer.setInterval(stage.getAnimationInterval());
        const double dt = fixed ? stage.getAnimationInterval() : pacer.beginFrame(steadySeconds());
        if (!pumpEvents()) break;
        impl_->syncTitle();
        // The same `now` as every backend: the stage's time once the coming frame has run.
        if (!ticker.tick(stage.getTime() + dt)) break;
        stage.frame(dt);
        if (impl_->firstFramePending && stage.wasLastFrameDrawn()) impl_->afterFirstFrame();
        if (fixed) continue;
        // Vsync (when the renderer has it) already held us at the display; the sleep covers
        // software rendering, hidden windows and displays faster than the interval.
        const double wait = pacer.nextDeadline() - steadySeconds();
        if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    }
}

void SdlBackend::run(const std::function<bool(double now)>& tick) {
    kit::FunctionTicker ticker(tick);
    run(ticker);
}

void SdlBackend::Impl::afterFirstFrame() {
    firstFramePending = false;
    // What the first frame did not take of the pictures read ahead is not wanted any more.
    images.dropPrefetched();
    if (audioPending) openAudioLate();
}

void SdlBackend::Impl::openAudioLate() {
    audioPending = false;
    audio = SdlAudioDevice::open();
    Stage& stage = Stage::instance();
    if (audio && stage.backend().renderer == renderer.get()) stage.attachAudio(audio.get());
}

void SdlBackend::Impl::syncTitle() {
    const View* view = Stage::instance().getView();
    if (!options.title.empty() || !window || !view ||
        view->getTitle() == SDL_GetWindowTitle(window))
        return;
    SDL_SetWindowTitle(window, view->getTitle().c_str());
}

bool SdlBackend::Impl::capture() {
    if (!renderer) return false;
    renderer->requestCapture();
    Stage& stage = Stage::instance();
    const bool installed = stage.backend().renderer == renderer.get();
    if (installed && stage.getRunningScene()) {
        stage.draw();
    } else {
        // Nothing to draw through the stage: the frame is plain black.
        renderer->beginFrame();
        renderer->endFrame();
    }
    haveCapture = renderer->capturedFrame() != nullptr;
    capturedAtFrame = stage.getFrameCount();
    return haveCapture;
}

bool SdlBackend::saveScreenshot(const std::string& path) {
    if (!impl_->capture()) {
        diagnostic("cannot save screenshot '%s': no frame was drawn", path.c_str());
        return false;
    }
    if (detail::savePng(impl_->renderer->capturedFrame(), path.c_str()) != 0) {
        diagnostic("cannot save screenshot '%s': %s", path.c_str(), SDL_GetError());
        return false;
    }
    return true;
}

sleigh::Color4B SdlBackend::pixelAt(sleigh::Vec2 world) {
    Impl& s = *impl_;
    if (!s.haveCapture || s.capturedAtFrame != Stage::instance().getFrameCount()) s.capture();
    SDL_Surface* frame = s.renderer ? s.renderer->capturedFrame() : nullptr;
    if (!frame) return {0, 0, 0, 0};
    const Vec2 origin = Stage::instance().getVisibleOrigin();
    // Pixel row r covers world y from (height - r - 1) to (height - r).
    const int x = static_cast<int>(std::floor(world.x - origin.x));
    const int y = frame->h - 1 - static_cast<int>(std::floor(world.y - origin.y));
    if (x < 0 || y < 0 || x >= frame->w || y >= frame->h) return {0, 0, 0, 0};
    const auto* row = static_cast<const Uint8*>(frame->pixels) + y * frame->pitch;
    const Uint8* p = row + x * 4; // RGBA32: bytes in r, g, b, a order
    return {p[0], p[1], p[2], p[3]};
}

sleigh::Color4B SdlBackend::shownPixelAt(sleigh::Vec2 world) {
    SDL_Renderer* r = impl_->sdlRenderer;
    int w = 0, h = 0;
    if (!r || SDL_SetRenderTarget(r, nullptr) != 0 || SDL_GetRendererOutputSize(r, &w, &h) != 0)
        return {0, 0, 0, 0};
    const Stage& stage = Stage::instance();
    const Vec2 p = kit::Letterbox::fit(stage.getVisibleSize(), stage.getVisibleOrigin(), w, h)
                       .worldToPixel(world);
    const SDL_Rect one{static_cast<int>(std::floor(p.x)), static_cast<int>(std::ceil(p.y)) - 1, 1,
                       1};
    Uint8 c[4] = {};
    if (one.x < 0 || one.y < 0 || one.x >= w || one.y >= h ||
        SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_RGBA32, c, 4) != 0)
        return {0, 0, 0, 0};
    return {c[0], c[1], c[2], 255};
}

int SdlBackend::lastFrameBlits() const {
    return impl_->renderer ? impl_->renderer->lastFrameBlits() : 0;
}

int SdlBackend::lastFrameDrawCalls() const {
    return impl_->renderer ? impl_->renderer->lastFrameDrawCalls() : 0;
}

int SdlBackend::lastFrameQuads() const {
    return impl_->renderer ? impl_->renderer->lastFrameQuads() : 0;
}

std::string SdlBackend::rendererName() const {
    SDL_RendererInfo info;
    if (!impl_->sdlRenderer || SDL_GetRendererInfo(impl_->sdlRenderer, &info) != 0) return "";
    return info.name ? info.name : "";
}

std::string SdlBackend::windowTitle() const {
    return impl_->window ? SDL_GetWindowTitle(impl_->window) : "";
}

bool SdlBackend::isFullScreen() const {
    return impl_->window && (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN) != 0;
}

std::size_t SdlBackend::textureCount() const {
    return impl_->renderer ? impl_->renderer->textureCount() : 0;
}

} // namespace sleigh::sdl

// The window and the renderer it draws with. On a machine without a GPU, SDL's accelerated
// renderer is OpenGL emulated on the CPU (Mesa's llvmpipe): several cores busy, a slow first
// frame and twice the memory for what the software renderer draws with a fraction of one core.
// So an accelerated renderer is kept only when it runs on a real GPU driver.

#include "SdlBackendImpl.h"

#include "sleigh/Log.h"

#include <filesystem>

namespace sleigh::sdl {

namespace {

constexpr unsigned kGlRenderer = 0x1F01; // glGetString's GL_RENDERER

// A GPU driver shows itself as a device node; without one no accelerated renderer can be
// real, and the choice is made without loading any OpenGL library.
bool hasGpuDevice() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        (void)entry;
        return true;
    }
    return std::filesystem::exists("/dev/nvidia0", ec);
}

// The OpenGL driver's own name for an OpenGL renderer (its context is current right after
// creation); SDL's name for any other kind.
std::string driverName(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return "";
    const std::string name = info.name;
    if (name.rfind("opengl", 0) != 0) return name;
    using GetString = const unsigned char* (*)(unsigned);
    auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* text = get ? get(kGlRenderer) : nullptr;
    return text ? reinterpret_cast<const char*>(text) : "";
}

const char* choiceName(RendererChoice choice) {
    switch (choice) {
    case RendererChoice::Software:
        return "software";
    case RendererChoice::Accelerated:
        return "accelerated";
    case RendererChoice::Automatic:
        break;
    }
    return "automatic";
}

} // namespace

bool SdlBackend::Impl::createWindow(const std::string& title, int w, int h) {
    // Shown only once it is watched (start), so no other program can reach it unwatched.
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN;
    window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                              flags);
    if (window) return true;
    error =
        std::string("no display: ") + SDL_GetError() + "; use --headless to run without a window";
    return false;
}

bool SdlBackend::Impl::openWindowAndRenderer(const std::string& title, int w, int h) {
    std::string problem;
    const char* environment =
        options.rendererVariable.empty() ? nullptr : SDL_getenv(options.rendererVariable.c_str());
    RendererChoice choice = options.offscreen
                                ? RendererChoice::Software
                                : resolveRendererChoice(options.renderer, options.rendererVariable,
                                                        environment, problem);
    if (!problem.empty()) diagnostic("%s", problem.c_str());
    std::string why = options.renderer == choice ? "asked for" : "from the environment";
    if (choice == RendererChoice::Automatic && !hasGpuDevice()) {
        choice = RendererChoice::Software;
        why = "no GPU device";
    }
    // The software renderer draws straight into the window's own pixels; without this SDL
    // puts OpenGL (the whole GL driver) between them and the screen.
    if (choice == RendererChoice::Software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!createWindow(title, w, h)) return false;
    if (choice != RendererChoice::Software) {
        const Uint32 accel = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE |
                             (options.vsync ? static_cast<Uint32>(SDL_RENDERER_PRESENTVSYNC) : 0u);
        sdlRenderer = SDL_CreateRenderer(window, -1, accel);
        const std::string driver = sdlRenderer ? driverName(sdlRenderer) : "";
        if (!sdlRenderer) {
            why = std::string("no accelerated renderer: ") + SDL_GetError();
        } else if (choice == RendererChoice::Automatic && isSoftwareRasterizer(driver)) {
            why =
                (driver.empty() ? std::string("an unnamed driver") : driver) + " draws on the CPU";
            // A fresh window: the one OpenGL was made for keeps its GL surface.
            SDL_DestroyRenderer(sdlRenderer);
            sdlRenderer = nullptr;
            SDL_DestroyWindow(window);
            window = nullptr;
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            if (!createWindow(title, w, h)) return false;
        } else if (choice == RendererChoice::Automatic) {
            why = driver;
        }
    }
    if (!sdlRenderer)
        sdlRenderer =
            SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!sdlRenderer) {
        error = std::string("cannot draw in the window: ") + SDL_GetError();
        return false;
    }
    if (!options.offscreen) {
        SDL_RendererInfo info;
        const char* name =
            SDL_GetRendererInfo(sdlRenderer, &info) == 0 && info.name ? info.name : "unknown";
        diagnostic("renderer: %s (%s, %s)", name, choiceName(choice), why.c_str());
    }
    return true;
}

} // namespace sleigh::sdl

#include "ImageLibrary.h"

#include "DynamicLibrary.h"

#include <SDL_image.h>

#include <string>

namespace sleigh::sdl::detail {

namespace {

// The library's run-time name, the one a program linked against it would load.
constexpr const char* kLibrary = "libSDL2_image-2.0.so.0";

struct Functions {
    decltype(&::IMG_Init) init = nullptr;
    decltype(&::IMG_Quit) quit = nullptr;
    decltype(&::IMG_Load) load = nullptr;
    decltype(&::IMG_SavePNG) savePng = nullptr;
    std::string error; // why the library cannot be used; empty when it can
};

const Functions& library() {
    static const Functions loaded = [] {
        Functions f;
        DynamicLibrary lib(kLibrary);
        if (!(lib.find("IMG_Init", f.init) && lib.find("IMG_Quit", f.quit) &&
              lib.find("IMG_Load", f.load) && lib.find("IMG_SavePNG", f.savePng))) {
            f.init = nullptr;
            f.error = lib.error();
        }
        return f;
    }();
    return loaded;
}

bool started = false;

// The library, started; null with SDL's error set when it cannot be loaded.
const Functions* ready() {
    const Functions& f = library();
    if (!f.init) {
        SDL_SetError("%s", f.error.c_str());
        return nullptr;
    }
    if (!started) f.init(IMG_INIT_PNG | IMG_INIT_JPG);
    started = true;
    return &f;
}

} // namespace

SDL_Surface* loadImage(const char* path) {
    const Functions* f = ready();
    return f ? f->load(path) : nullptr;
}

int savePng(SDL_Surface* surface, const char* path) {
    const Functions* f = ready();
    return f ? f->savePng(surface, path) : -1;
}

void quitImages() {
    if (!started) return;
    library().quit();
    started = false;
}

} // namespace sleigh::sdl::detail

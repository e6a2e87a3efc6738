#pragma once
/// SDL2_image, loaded when a picture first needs it rather than when the program starts.

#include <SDL.h>

namespace sleigh::sdl::detail {

// SDL2_image brings the JPEG, TIFF and WebP libraries and theirs with it; the pictures of the
// first frame are decoded without it (PictureDecode's decodeRows), so loading it with the
// program only delayed that frame. These run on the thread that opened the backend.

/// IMG_Load: null with SDL's error set when the picture, or the library, cannot be loaded.
SDL_Surface* loadImage(const char* path);
/// IMG_SavePNG: non-zero with SDL's error set when the file, or the library, cannot be written.
int savePng(SDL_Surface* surface, const char* path);
/// IMG_Quit, when the library was started; the next call above starts it again.
void quitImages();

} // namespace sleigh::sdl::detail

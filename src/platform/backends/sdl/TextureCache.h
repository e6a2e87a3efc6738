#pragma once
/// Picture textures: loaded once per file, shared by every draw, released when unused.

#include <SDL.h>

#include <cstddef>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace sleigh::sdl::detail {

class SdlImageSource;

/// Owns the textures of picture files for one SDL_Renderer (which must outlive it). A file
/// that cannot be loaded gets one diagnostic (none when `images` already reported it, as the
/// stage does for pictures whose size cannot be read) and a shared magenta placeholder.
class TextureCache {
  public:
    TextureCache(SDL_Renderer* renderer, SdlImageSource* images);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// A texture, whether every one of its pixels is fully opaque, and the part of the picture
    /// file it holds: a mostly transparent picture keeps only the box around its visible
    /// pixels (plus a transparent border for filtering), so drawing it blends fewer pixels.
    struct Picture {
        SDL_Texture* texture = nullptr;
        bool opaque = false;
        SDL_Rect part{0, 0, 0, 0}; ///< in the file's pixels (y down); empty: nothing visible
        int fileW = 0, fileH = 0;
        /// The whole picture as a run-length encoded surface, kept only while blit copies are
        /// asked for and only for a picture with transparent pixels: copied onto a surface it
        /// skips the transparent runs and copies the opaque ones.
        SDL_Surface* blitCopy = nullptr;
        bool cropped() const {
            return part.x != 0 || part.y != 0 || part.w != fileW || part.h != fileH;
        }
    };
    /// The texture of `path`, marked as used in `frame`. Never null unless the renderer
    /// cannot create even the placeholder. The pointer is valid until evictUnused or clear.
    /// `whole`: the whole picture, never cropped (for draws a crop would not match exactly).
    Picture get(const std::string& path, unsigned long frame, bool whole = false);
    /// Frees the textures not used in the last `maxAge` frames, except those used in frame
    /// `shown` (the one on screen).
    void evictUnused(unsigned long frame, unsigned long maxAge, unsigned long shown);
    void clear();
    /// Pictures loaded from now on keep a blit copy (see Picture::blitCopy), encoded for
    /// surfaces of `format`; SDL_PIXELFORMAT_UNKNOWN: none do.
    void keepBlitCopies(Uint32 format);
    std::size_t size() const { return entries_.size(); }
    /// Pictures of at least this many pixels may be kept as their visible box.
    static constexpr long kCropMinPixels = 128 * 128;

  private:
    struct Entry {
        Picture picture;
        unsigned long lastUsed = 0;
    };
    SDL_Texture* placeholder();
    Picture load(const std::string& path, bool whole);
    static void release(Picture& picture);

    SDL_Renderer* renderer_;
    SdlImageSource* images_; // also hands over the pictures read ahead
    std::unordered_map<std::string, Entry> entries_;
    std::unordered_set<std::string> failed_; // reported once, then drawn as the placeholder
    SDL_Texture* placeholder_ = nullptr;
    SDL_Surface* blitTarget_ = nullptr; // one pixel of the format blit copies are made for
};

} // namespace sleigh::sdl::detail

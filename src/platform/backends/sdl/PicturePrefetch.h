#pragma once
/// Reads the pictures of the first frame on threads of their own while the window opens.

#include "PictureDecode.h"

#include "sleigh/kit/PngFile.h"

#include <future>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace sleigh::sdl::detail {

/// One read per file: the whole-file check the picture's size comes from, then, for an intact
/// PNG of the asset generator's layout, its pixels made from what the check inflated
/// (decodeRows); any other file's pixels are left to the texture cache. What the reads found
/// is handed over once, to the first asker; what nobody asks for is dropped by clear(). Used
/// from one thread; the reads run on their own and call no SDL but its surfaces.
class PicturePrefetch {
  public:
    PicturePrefetch() = default;
    ~PicturePrefetch() { clear(); }
    PicturePrefetch(const PicturePrefetch&) = delete;
    PicturePrefetch& operator=(const PicturePrefetch&) = delete;

    /// Starts reading each of `paths` (full file paths; one read per distinct path).
    /// `boxMinPixels` as for decodePicture. May come before SDL_Init.
    void start(const std::vector<std::string>& paths, long boxMinPixels);
    /// The check of a file being read, waiting for the check (not the decoding); nothing for
    /// any other file or once it was taken.
    std::optional<kit::PngCheck> takeCheck(const std::string& path);
    /// The decoded pixels of a file being read, waiting for them; nothing for any other file,
    /// a file the read left alone, or once they were taken.
    std::optional<DecodedPicture> takePicture(const std::string& path);
    /// Waits for every read and drops what was not taken.
    void clear();

  private:
    /// One file's read: the check is ready before the pixels are.
    struct Read {
        std::future<kit::PngCheck> check;
        std::future<std::optional<DecodedPicture>> picture;
        bool checkTaken = false;
        bool pictureTaken = false;
    };
    void forgetIfTaken(std::map<std::string, Read>::iterator it);

    std::map<std::string, Read> reads_;
};

} // namespace sleigh::sdl::detail

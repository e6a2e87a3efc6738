#include "PicturePrefetch.h"

namespace sleigh::sdl::detail {

void PicturePrefetch::start(const std::vector<std::string>& paths, long boxMinPixels) {
    for (const std::string& path : paths) {
        if (path.empty() || reads_.count(path)) continue;
        std::promise<kit::PngCheck> checked;
        Read read;
        read.check = checked.get_future();
        // A thread each: the first frame's pictures are few, and the two large ones take
        // about as long as the window system takes to answer.
        read.picture = std::async(
            std::launch::async, [path, boxMinPixels, checked = std::move(checked)]() mutable {
                kit::PngRows rows;
                kit::PngCheck check = kit::checkPng(path, rows);
                const bool damaged = check.status == kit::PngCheck::Status::Damaged;
                checked.set_value(std::move(check));
                // A damaged PNG is drawn as the placeholder whatever a lenient decoder might
                // still make of it, and is not handed to one.
                if (damaged) return std::optional<DecodedPicture>();
                // The check inflated the file already; the pixels are made from that. Other
                // layouts are left to the texture cache's own reading on the main thread.
                return decodeRows(rows, boxMinPixels);
            });
        reads_.emplace(path, std::move(read));
    }
}

void PicturePrefetch::forgetIfTaken(std::map<std::string, Read>::iterator it) {
    // Both taken: the pixels were, and with them the thread's end.
    if (it->second.checkTaken && it->second.pictureTaken) reads_.erase(it);
}

std::optional<kit::PngCheck> PicturePrefetch::takeCheck(const std::string& path) {
    auto it = reads_.find(path);
    if (it == reads_.end() || it->second.checkTaken) return std::nullopt;
    it->second.checkTaken = true;
    std::optional<kit::PngCheck> check = it->second.check.get();
    forgetIfTaken(it);
    return check;
}

std::optional<DecodedPicture> PicturePrefetch::takePicture(const std::string& path) {
    auto it = reads_.find(path);
    if (it == reads_.end() || it->second.pictureTaken) return std::nullopt;
    it->second.pictureTaken = true;
    std::optional<DecodedPicture> picture = it->second.picture.get();
    forgetIfTaken(it);
    return picture;
}

void PicturePrefetch::clear() {
    for (auto& [path, read] : reads_) {
        if (read.picture.valid()) read.picture.wait(); // a read's thread ends with its pixels
    }
    reads_.clear();
}

} // namespace sleigh::sdl::detail

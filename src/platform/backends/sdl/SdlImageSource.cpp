#include "SdlImageSource.h"

#include <SDL_image.h>

#include <array>
#include <cstdint>
#include <fstream>

namespace sleigh::sdl::detail {

std::optional<Size> pngHeaderSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::array<unsigned char, 24> head{};
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return std::nullopt;
    static constexpr std::array<unsigned char, 8> signature{0x89, 'P',  'N',  'G',
                                                            '\r', '\n', 0x1A, '\n'};
    for (std::size_t i = 0; i < signature.size(); ++i)
        if (head[i] != signature[i]) return std::nullopt;
    // The first chunk must be IHDR: its width and height are big-endian 32-bit values.
    if (head[12] != 'I' || head[13] != 'H' || head[14] != 'D' || head[15] != 'R')
        return std::nullopt;
    auto be32 = [&](std::size_t at) {
        return (std::uint32_t{head[at]} << 24) | (std::uint32_t{head[at + 1]} << 16) |
               (std::uint32_t{head[at + 2]} << 8) | std::uint32_t{head[at + 3]};
    };
    const std::uint32_t w = be32(16), h = be32(20);
    if (w == 0 || h == 0) return std::nullopt;
    return Size{static_cast<float>(w), static_cast<float>(h)};
}

std::optional<Size> SdlImageSource::pictureSize(const std::string& path) {
    if (path.empty()) return std::nullopt;
    if (auto size = pngHeaderSize(path)) return size;
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (!surface) {
        unreadable_.insert(path);
        return std::nullopt;
    }
    const Size size{static_cast<float>(surface->w), static_cast<float>(surface->h)};
    SDL_FreeSurface(surface);
    return size;
}

} // namespace sleigh::sdl::detail

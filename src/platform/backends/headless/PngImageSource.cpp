#include "sleigh/headless/PngImageSource.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace sleigh::headless {

namespace {

std::uint32_t readBigEndian(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

} // namespace

std::optional<Size> PngImageSource::pictureSize(const std::string& path) {
    // Signature (8 bytes), then the IHDR chunk: length 13, "IHDR", width, height (big-endian).
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::array<unsigned char, 24> header{};
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    in.read(reinterpret_cast<char*>(header.data()), header.size());
    if (in.gcount() != static_cast<std::streamsize>(header.size())) return std::nullopt;
    if (std::memcmp(header.data(), kSignature, sizeof kSignature) != 0) return std::nullopt;
    if (readBigEndian(&header[8]) != 13 || std::memcmp(&header[12], "IHDR", 4) != 0) {
        return std::nullopt;
    }
    const std::uint32_t width = readBigEndian(&header[16]);
    const std::uint32_t height = readBigEndian(&header[20]);
    // PNG limits both to 2^31 - 1 and forbids zero; anything else is a damaged header.
    if (width == 0 || height == 0 || width > 0x7fffffffu || height > 0x7fffffffu) {
        return std::nullopt;
    }
    return Size{static_cast<float>(width), static_cast<float>(height)};
}

} // namespace sleigh::headless

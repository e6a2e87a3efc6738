#pragma once
/// Which pixels of a picture can be seen: its alpha channel, one byte a pixel.

#include <cstdint>
#include <vector>

namespace sleigh {

/// The alpha of every pixel of a picture, rows from the top, `width * height` bytes.
struct AlphaMask {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> alpha;

    /// The alpha of pixel (x, y), y counted down from the top row; 0 outside the picture.
    std::uint8_t at(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return 0;
        return alpha[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                     static_cast<std::size_t>(x)];
    }
    /// True when the mask holds exactly one byte per pixel of a non-empty picture.
    bool isWhole() const {
        return width > 0 && height > 0 &&
               alpha.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    }
};

} // namespace sleigh

#include "sleigh/TextEstimate.h"

#include <algorithm>
#include <cstddef>

namespace sleigh {

Size estimateTextSize(float size, const std::string& text) {
    std::size_t characters = 0;
    for (unsigned char c : text) {
        if ((c & 0xC0u) != 0x80u) ++characters; // continuation bytes belong to the one before
    }
    // Average glyphs are a little over half as wide as they are tall.
    const float points = std::max(size, 0.0f);
    return Size{0.6f * points * static_cast<float>(characters), 1.2f * points};
}

} // namespace sleigh

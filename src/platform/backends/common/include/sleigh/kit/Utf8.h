#pragma once
/// UTF-8 text as code points, decoded the same way wherever text is measured or drawn.

#include <cstdint>
#include <string>
#include <vector>

namespace sleigh::kit {

/// The code points of `text`. Decoding is lenient: a broken or cut sequence becomes one U+FFFD
/// for its first byte and decoding goes on, so a label's measured and drawn glyphs agree.
std::vector<std::uint32_t> decodeUtf8(const std::string& text);

} // namespace sleigh::kit

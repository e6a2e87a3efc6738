#pragma once
/// Text drawn into pixels with FreeType, laid out as the text is measured everywhere else.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace sleigh::web::detail {

/// White pixels whose alpha is the glyphs' coverage; the quad's colour tints them.
struct TextPixels {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};

/// Keeps the fonts it has opened. A font that cannot be read gives one diagnostic and no
/// pixels (the text box stays as measured, empty).
class TextRaster {
  public:
    TextRaster();
    ~TextRaster();
    TextRaster(const TextRaster&) = delete;
    TextRaster& operator=(const TextRaster&) = delete;
    /// `text` in the font at `fontPath` at `size` points, drawn at `scale` pixels per point.
    TextPixels draw(const std::string& fontPath, float size, const std::string& text, float scale);

  private:
    struct Fonts;
    std::unique_ptr<Fonts> fonts_;
};

} // namespace sleigh::web::detail

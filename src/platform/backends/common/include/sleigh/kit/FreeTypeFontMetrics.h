#pragma once
/// Text sizes measured with FreeType from the real TTF files: the one measurer of every backend.

#include "sleigh/Backend.h"

#include <map>
#include <memory>
#include <string>

namespace sleigh::kit {

/// Measures text in a TTF font at a point size (one point is one pixel): the sum of the
/// glyphs' advances with kerning, times the font's line height per line. Every backend lays
/// out labels with this, so a label's box is the same headless, in a window and in a browser.
/// Faces are loaded once and cached for the object's life. A font that cannot be read gives
/// one diagnostic per path and estimateTextSize().
class FreeTypeFontMetrics : public FontMetrics {
  public:
    FreeTypeFontMetrics();
    ~FreeTypeFontMetrics() override;
    FreeTypeFontMetrics(const FreeTypeFontMetrics&) = delete;
    FreeTypeFontMetrics& operator=(const FreeTypeFontMetrics&) = delete;

    Size measureText(const std::string& fontPath, float size, const std::string& text) override;
    /// True when the font at `path` was asked for and could not be read (its diagnostic is
    /// written), so that a renderer drawing the same text does not report it a second time.
    bool wasReported(const std::string& path) const;

  private:
    struct Library;
    std::unique_ptr<Library> lib_;
};

} // namespace sleigh::kit

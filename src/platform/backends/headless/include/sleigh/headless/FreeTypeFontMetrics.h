#pragma once
/// Text sizes measured with FreeType from the real TTF files.

#include "sleigh/Backend.h"

#include <map>
#include <memory>
#include <string>

namespace sleigh::headless {

/// Measures text in a TTF font at a point size (one point is one pixel). Faces are loaded once
/// and cached for the object's life. A font that cannot be read gives one diagnostic per path
/// and the same estimate the stage uses without any metrics.
class FreeTypeFontMetrics : public FontMetrics {
  public:
    FreeTypeFontMetrics();
    ~FreeTypeFontMetrics() override;
    FreeTypeFontMetrics(const FreeTypeFontMetrics&) = delete;
    FreeTypeFontMetrics& operator=(const FreeTypeFontMetrics&) = delete;

    Size measureText(const std::string& fontPath, float size, const std::string& text) override;

  private:
    struct Library;
    std::unique_ptr<Library> lib_;
};

} // namespace sleigh::headless

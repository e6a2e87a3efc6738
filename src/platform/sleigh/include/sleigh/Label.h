#pragma once
/// A node that draws one line of text in a TTF font.

#include "sleigh/Node.h"

#include <string>

namespace sleigh {

/// A text line in a TTF font file (an asset name) at a point size. Its content size is the
/// measured text; the colour is the node colour (white by default).
class Label : public Node {
  public:
    static std::unique_ptr<Label> createWithTTF(const std::string& text, const std::string& font,
                                                float fontSize);
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    const std::string& getFontFile() const { return font_; }
    float getFontSize() const { return fontSize_; }
    /// Same as setColor: the text colour.
    void setTextColor(Color3B c) { setColor(c); }
    void draw(Renderer& renderer, const Affine& world) override;

  private:
    void measure();
    std::string text_;
    std::string font_;
    std::string fontPath_;
    float fontSize_ = 12.0f;
};

} // namespace sleigh

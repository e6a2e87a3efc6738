// Labels: the measured text box is the content size, so anchors and bounding boxes work on
// text as they do on pictures.

#include "sleigh/Label.h"

#include "sleigh/Renderer.h"
#include "sleigh/Stage.h"

namespace sleigh {

std::unique_ptr<Label> Label::createWithTTF(const std::string& text, const std::string& font,
                                            float fontSize) {
    auto label = std::make_unique<Label>();
    label->text_ = text;
    label->font_ = font;
    label->fontSize_ = fontSize > 0.0f ? fontSize : 12.0f;
    label->fontPath_ = Stage::instance().resolveAsset(font);
    label->measure();
    label->init();
    return label;
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    measure();
    lookChanged();
}

void Label::measure() {
    setContentSize(Stage::instance().measureText(font_, fontSize_, text_));
}

void Label::draw(Renderer& renderer, const Affine& world) {
    if (text_.empty()) return;
    const Size s = getContentSize();
    Quad q;
    q.pos = {world.apply({0, 0}), world.apply({s.width, 0}), world.apply({s.width, s.height}),
             world.apply({0, s.height})};
    q.color = displayColor();
    renderer.drawText(TextRun{fontPath_, fontSize_, text_}, q, this);
}

} // namespace sleigh

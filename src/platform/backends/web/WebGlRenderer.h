#pragma once
/// The browser's renderer: WebGL quads in batches, letterboxed onto the canvas.

#include "TextRaster.h"

#include "sleigh/Renderer.h"
#include "sleigh/kit/Letterbox.h"

#include <GLES2/gl2.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace sleigh::web::detail {

/// Draws into the canvas's WebGL context, which must be current for the object's life. The
/// visible area is letterboxed into the drawing buffer, the bars in a calm backdrop colour.
/// Pictures are drawn from the frame on which the browser has decoded them.
class WebGlRenderer : public Renderer {
  public:
    WebGlRenderer(Size visible, Vec2 origin);
    ~WebGlRenderer() override;
    WebGlRenderer(const WebGlRenderer&) = delete;
    WebGlRenderer& operator=(const WebGlRenderer&) = delete;

    void beginFrame() override;
    void drawPicture(const std::string& path, const Quad& quad, BlendFunc blend,
                     const Node* source) override;
    void drawSolid(const Quad& quad, BlendFunc blend, const Node* source) override;
    void drawText(const TextRun& run, const Quad& quad, const Node* source) override;
    int beginLayer() override;
    void endLayer() override;
    void drawLayer(int layer, const Quad& quad, BlendFunc blend) override;
    void endFrame() override;

    /// While muted, frames draw nothing (a replay steps several frames per animation frame
    /// and shows only the last).
    void setMuted(bool muted) { muted_ = muted; }

    /// The letterbox of the last frame (drawing-buffer pixels).
    const kit::Letterbox& screenBox() const { return screenBox_; }

  private:
    struct Vertex {
        float x, y, u, v;
        std::uint8_t r, g, b, a;
    };
    struct Target {
        GLuint framebuffer = 0;
        int width = 0, height = 0;
        kit::Letterbox box;
    };
    struct Layer {
        GLuint framebuffer = 0, texture = 0;
        int width = 0, height = 0;
    };
    struct TextEntry {
        GLuint texture = 0;
        unsigned long lastUsed = 0;
    };
    using TextKey = std::tuple<std::string, float, std::string, float>;

    void push(GLuint texture, BlendFunc blend, const Quad& quad, bool flipV = false);
    void flush();
    void bind(const Target& target);
    GLuint textTexture(const TextRun& run);
    void evictText();

    Size visible_;
    Vec2 origin_;
    GLuint program_ = 0, buffer_ = 0, indexBuffer_ = 0, white_ = 0;
    GLint sizeUniform_ = -1;
    std::vector<Vertex> vertices_;
    GLuint batchTexture_ = 0;
    BlendFunc batchBlend_;
    kit::Letterbox screenBox_;
    int screenW_ = 0, screenH_ = 0;
    std::vector<Target> targets_;
    std::vector<Layer> layers_;
    std::size_t layersUsed_ = 0;
    TextRaster raster_;
    std::map<TextKey, TextEntry> text_;
    unsigned long frame_ = 0;
    bool inFrame_ = false;
    bool muted_ = false;
};

} // namespace sleigh::web::detail

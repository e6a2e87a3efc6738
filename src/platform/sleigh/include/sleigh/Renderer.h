#pragma once
/// What a backend provides for drawing: textured and flat quads, text, offscreen layers.

#include "sleigh/Types.h"

#include <array>
#include <string>

namespace sleigh {

class Node;

/// Four corners in world coordinates (points, origin bottom left), in the order bottom-left,
/// bottom-right, top-right, top-left, with texture coordinates (0, 0 the top-left of the
/// picture, 1, 1 the bottom-right) and one colour that multiplies the texture.
struct Quad {
    std::array<Vec2, 4> pos;
    std::array<Vec2, 4> uv{Vec2{0, 1}, Vec2{1, 1}, Vec2{1, 0}, Vec2{0, 0}};
    Color4B color;
};

/// Text to draw: the backend rasterises it (and caches the result until the text changes).
struct TextRun {
    std::string fontPath; ///< resolved file path of the TTF font
    float size = 12.0f;
    std::string text;
};

/// The drawing side of a backend. Calls come in draw order between beginFrame and endFrame.
/// `source` is the node that asked for the draw (for recording); it may be null.
class Renderer {
  public:
    virtual ~Renderer() = default;
    /// Starts a frame cleared to black.
    virtual void beginFrame() = 0;
    /// A picture file (resolved path) stretched over the quad.
    virtual void drawPicture(const std::string& path, const Quad& quad, BlendFunc blend,
                             const Node* source) = 0;
    /// A flat colour quad (quad.color; uv ignored).
    virtual void drawSolid(const Quad& quad, BlendFunc blend, const Node* source) = 0;
    /// Text laid over the quad, which covers the measured text box.
    virtual void drawText(const TextRun& run, const Quad& quad, const Node* source) = 0;
    /// Sends the following draws into a new transparent offscreen layer of the visible size
    /// until endLayer; returns its id, valid until endFrame.
    virtual int beginLayer() = 0;
    virtual void endLayer() = 0;
    /// Draws an offscreen layer as a textured quad (uv 0..1 spans the whole layer).
    virtual void drawLayer(int layer, const Quad& quad, BlendFunc blend) = 0;
    /// Finishes and presents the frame.
    virtual void endFrame() = 0;
    /// A frame passed in which nothing changed: nothing is drawn or presented and the picture
    /// on screen stays as it is (called instead of beginFrame ... endFrame).
    virtual void skipFrame() {}
    /// True when every frame must be drawn even if nothing changed (a renderer that records
    /// each frame for inspection).
    virtual bool drawsEveryFrame() const { return false; }
};

} // namespace sleigh

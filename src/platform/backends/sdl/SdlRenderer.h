#pragma once
/// The engine's Renderer on an SDL_Renderer: batched textured and flat geometry, cached
/// pictures and text, offscreen layers as render targets, letterboxed output.

#include "SdlImageSource.h"
#include "TextCache.h"
#include "TextureCache.h"

#include "sleigh/Renderer.h"
#include "sleigh/kit/Letterbox.h"

#include <SDL.h>

#include <array>
#include <vector>

namespace sleigh::sdl::detail {

/// Draws into the window of `renderer` (letterboxed to the fixed visible size) or, while a
/// capture is asked for, into a texture of exactly the visible size that is read back at
/// endFrame. The SDL_Renderer and the TextCache must outlive it.
class SdlRenderer : public Renderer {
  public:
    SdlRenderer(SDL_Renderer* renderer, Size visible, Vec2 origin, TextCache& text,
                SdlImageSource* images);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void beginFrame() override;
    void drawPicture(const std::string& path, const Quad& quad, BlendFunc blend,
                     const Node* source) override;
    void drawSolid(const Quad& quad, BlendFunc blend, const Node* source) override;
    void drawText(const TextRun& run, const Quad& quad, const Node* source) override;
    int beginLayer() override;
    void endLayer() override;
    void drawLayer(int layer, const Quad& quad, BlendFunc blend) override;
    void endFrame() override;
    void skipFrame() override;

    /// Makes the next frame also land, at the visible size, in capturedFrame().
    void requestCapture() { captureRequested_ = true; }
    /// The last captured frame (RGBA32, visible size), or null. Owned by this renderer.
    SDL_Surface* capturedFrame() const { return captured_; }
    /// Draw calls issued in the last finished frame.
    int lastFrameDrawCalls() const { return lastDrawCalls_; }
    /// Quads (pictures, text, flat quads, layers) drawn in the last finished frame.
    int lastFrameQuads() const { return lastQuads_; }
    /// Of those, the quads copied straight into the window's pixels (see blitToWindow).
    int lastFrameBlits() const { return lastBlits_; }
    std::size_t textureCount() const { return pictures_.size() + text_.textureCount(); }

  private:
    void evictUnused();
    struct Target {
        SDL_Texture* texture = nullptr; // null: the window
        kit::Letterbox box;
        bool discard = false; // a layer that could not be made: its draws go nowhere
    };
    /// Adds a quad to the batch; `opaque`: every pixel of the texture is opaque, so a quad
    /// of full alpha is copied rather than blended.
    void push(SDL_Texture* texture, SDL_BlendMode blend, const Quad& quad, bool opaque = false);
    /// Clears the frame's root target unless that was already done or found needless.
    void clearIfPending();
    bool coversOutput(const std::array<Vec2, 4>& p) const;
    /// The part of `quad` that shows the cropped texture of `picture`, in `out`; `empty` when
    /// no visible pixel falls in the quad. False when the crop would not draw exactly what
    /// the whole picture draws (then the whole picture is drawn).
    bool cropQuad(const Quad& quad, const TextureCache::Picture& picture, Quad& out,
                  bool& empty) const;
    /// Copies an upright, unscaled, untinted quad of a picture with transparent pixels straight
    /// into the window's pixels, which SDL's software renderer draws into; false when it cannot.
    bool blitToWindow(const TextureCache::Picture& picture, const Quad& quad, BlendFunc blend);
    void flush();
    void bindTarget(const Target& target);
    SDL_Texture* makeTargetTexture();
    kit::Letterbox identityBox() const;

    SDL_Renderer* renderer_;
    Size visible_;
    Vec2 origin_;
    TextCache& text_;
    TextureCache pictures_;

    // The batch: consecutive draws with the same texture and blend mode.
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    SDL_Texture* batchTexture_ = nullptr;
    SDL_BlendMode batchBlend_ = SDL_BLENDMODE_BLEND;

    std::vector<Target> targets_;         // the stack: [0] is the frame's root
    std::vector<SDL_Texture*> layerPool_; // reused from frame to frame
    std::size_t layersUsed_ = 0;
    bool layerFailureReported_ = false;
    SDL_Texture* captureTexture_ = nullptr;
    SDL_Texture* whitePixel_ = nullptr; // what flat quads are drawn with
    SDL_Surface* captured_ = nullptr;
    bool captureRequested_ = false;
    bool capturing_ = false;
    bool inFrame_ = false;
    bool clearPending_ = false;     // the root target is cleared before its first draw, if at all
    int outputW_ = 0, outputH_ = 0; // pixels of the root target
    bool snapToPixels_ = false;
    kit::Letterbox windowBox_;
    SDL_Window* sharedWindow_ = nullptr;   // its surface is what the renderer draws into
    SDL_Surface* windowSurface_ = nullptr; // this frame's, when quads may be copied into it
    unsigned long frame_ = 0;
    unsigned long shownFrame_ = 0; // the frame on screen: its pictures are in use
    int drawCalls_ = 0;
    int lastDrawCalls_ = 0;
    int quads_ = 0;
    int lastQuads_ = 0;
    int blits_ = 0;
    int lastBlits_ = 0;
};

/// The SDL blend mode closest to a draw's blend factors.
SDL_BlendMode toSdlBlend(BlendFunc blend);

} // namespace sleigh::sdl::detail

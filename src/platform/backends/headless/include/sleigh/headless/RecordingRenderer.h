#pragma once
/// A renderer that draws nothing and can record every draw call of a frame, in order.

#include "sleigh/Renderer.h"

#include <string>
#include <vector>

namespace sleigh::headless {

/// One recorded draw call. `source` is the node that asked for it: compare it, do not use it
/// after the node may have been freed.
struct DrawCall {
    enum class Kind { Picture, Solid, Text, BeginLayer, EndLayer, DrawLayer };
    Kind kind = Kind::Picture;
    std::string path; ///< resolved picture path (Picture) or font path (Text)
    Quad quad;
    BlendFunc blend;
    std::string text; ///< Text only
    float textSize = 0.0f;
    int layer = 0; ///< BeginLayer and DrawLayer
    const Node* source = nullptr;
};

/// Recording is off by default (frames then cost nearly nothing); tests switch it on. Only the
/// calls of the frame in progress and of the last finished frame are kept.
class RecordingRenderer : public Renderer {
  public:
    void setRecording(bool on) { recording_ = on; }
    bool isRecording() const { return recording_; }
    /// The calls of the last frame drawn while recording was on (kept when it is switched off).
    const std::vector<DrawCall>& lastFrame() const { return last_; }
    /// The calls so far of the frame being drawn.
    const std::vector<DrawCall>& currentFrame() const { return current_; }
    /// Picture file names (base names) of the last frame's picture draws, in order.
    std::vector<std::string> picturesDrawn() const;
    /// Frames begun, counted whether or not recording is on.
    unsigned long framesBegun() const { return frames_; }
    /// Draw calls of the last finished frame, counted whether or not recording is on.
    std::size_t lastFrameCallCount() const { return lastCount_; }

    void beginFrame() override;
    void drawPicture(const std::string& path, const Quad& quad, BlendFunc blend,
                     const Node* source) override;
    void drawSolid(const Quad& quad, BlendFunc blend, const Node* source) override;
    void drawText(const TextRun& run, const Quad& quad, const Node* source) override;
    int beginLayer() override;
    void endLayer() override;
    void drawLayer(int layer, const Quad& quad, BlendFunc blend) override;
    void endFrame() override;
    /// While recording, every frame is drawn, so lastFrame() always shows the frame just run.
    bool drawsEveryFrame() const override { return recording_; }

  private:
    void record(DrawCall call);
    bool recording_ = false;
    std::vector<DrawCall> current_;
    std::vector<DrawCall> last_;
    unsigned long frames_ = 0;
    std::size_t count_ = 0;
    std::size_t lastCount_ = 0;
    int nextLayer_ = 1;
};

} // namespace sleigh::headless

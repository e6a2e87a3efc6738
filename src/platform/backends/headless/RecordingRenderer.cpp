/*
 * Records a frame's draw calls instead of drawing them. beginFrame() empties the working list
 * current_, the draw and layer methods add to it through record(), and endFrame() swaps it into
 * last_, so picturesDrawn() sees the last finished frame rather than one in progress. With
 * recording_ off the counters still move, but endFrame() leaves last_ as it was.
 */
#include "sleigh/headless/RecordingRenderer.h"

#include <filesystem>

namespace sleigh::headless {

std::vector<std::string> RecordingRenderer::picturesDrawn() const {
    std::vector<std::string> names;
    for (const DrawCall& call : last_) {
        if (call.kind == DrawCall::Kind::Picture) {
            names.push_back(std::filesystem::path(call.path).filename().string());
        }
    }
    return names;
}

void RecordingRenderer::beginFrame() {
    ++frames_;
    count_ = 0;
    // Layer ids start again at 1 in each frame, so an id is meaningful only within the frame that
    // handed it out.
    nextLayer_ = 1;
    current_.clear();
}

// Counting is kept even when recording is off: it is one increment and lets a benchmark see
// how many quads a frame would have sent.
void RecordingRenderer::record(DrawCall call) {
    ++count_;
    if (recording_) current_.push_back(std::move(call));
}

void RecordingRenderer::drawPicture(const std::string& path, const Quad& quad, BlendFunc blend,
                                    const Node* source) {
    if (!recording_) {
        ++count_; // no copies of paths and quads when nobody looks at them
        return;
    }
    record({DrawCall::Kind::Picture, path, quad, blend, {}, 0.0f, 0, source});
}

void RecordingRenderer::drawSolid(const Quad& quad, BlendFunc blend, const Node* source) {
    record({DrawCall::Kind::Solid, {}, quad, blend, {}, 0.0f, 0, source});
}

void RecordingRenderer::drawText(const TextRun& run, const Quad& quad, const Node* source) {
    if (!recording_) {
        ++count_;
        return;
    }
    record({DrawCall::Kind::Text, run.fontPath, quad, BlendFunc::alpha(), run.text, run.size, 0,
            source});
}

int RecordingRenderer::beginLayer() {
    const int id = nextLayer_++;
    DrawCall call;
    call.kind = DrawCall::Kind::BeginLayer;
    call.layer = id;
    record(std::move(call));
    return id;
}

void RecordingRenderer::endLayer() {
    DrawCall call;
    // No layer id is set here; which layer ends has to be read from the order of the calls.
    call.kind = DrawCall::Kind::EndLayer;
    record(std::move(call));
}

void RecordingRenderer::drawLayer(int layer, const Quad& quad, BlendFunc blend) {
    DrawCall call;
    call.kind = DrawCall::Kind::DrawLayer;
    call.quad = quad;
    call.blend = blend;
    call.layer = layer;
    record(std::move(call));
}

void RecordingRenderer::endFrame() {
    lastCount_ = count_;
    // The swap passes the older frame's storage to current_, and clear() empties it for reuse
    // without copying any calls.
    if (recording_) last_.swap(current_);
    current_.clear();
}

} // namespace sleigh::headless

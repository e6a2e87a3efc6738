#pragma once
// Small stand-ins for a backend in the engine's own tests: picture sizes from a table, a
// renderer that records what it is asked to draw, diagnostics captured, and a stage fixture.

#include "sleigh/sleigh.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace sleigh::testing {

/// Sizes by file name (the last path component); unknown names cannot be read.
class FakeImages : public ImageSource {
  public:
    std::map<std::string, Size> sizes;
    std::vector<std::string> asked;
    std::optional<Size> pictureSize(const std::string& path) override {
        asked.push_back(path);
        const std::string name = std::filesystem::path(path).filename().string();
        auto it = sizes.find(name);
        if (it == sizes.end()) return std::nullopt;
        return it->second;
    }
    /// Alpha by file name; names without one cannot be decoded.
    std::map<std::string, AlphaMask> masks;
    std::optional<AlphaMask> alphaMask(const std::string& path) override {
        auto it = masks.find(std::filesystem::path(path).filename().string());
        if (it == masks.end()) return std::nullopt;
        return it->second;
    }
};

/// One recorded renderer call.
struct DrawCall {
    std::string kind; // "picture", "solid", "text", "beginLayer", "endLayer", "layer"
    std::string path;
    Quad quad;
    const Node* source = nullptr;
    int layer = -1;
};

class RecordingRenderer : public Renderer {
  public:
    std::vector<DrawCall> calls;
    int frames = 0;
    void beginFrame() override {
        calls.clear();
        nextLayer_ = 0;
        ++frames;
    }
    void drawPicture(const std::string& path, const Quad& q, BlendFunc, const Node* s) override {
        calls.push_back({"picture", path, q, s, -1});
    }
    void drawSolid(const Quad& q, BlendFunc, const Node* s) override {
        calls.push_back({"solid", "", q, s, -1});
    }
    void drawText(const TextRun& run, const Quad& q, const Node* s) override {
        calls.push_back({"text", run.text, q, s, -1});
    }
    int beginLayer() override {
        calls.push_back({"beginLayer", "", {}, nullptr, nextLayer_});
        return nextLayer_++;
    }
    void endLayer() override { calls.push_back({"endLayer", "", {}, nullptr, -1}); }
    void drawLayer(int layer, const Quad& q, BlendFunc) override {
        calls.push_back({"layer", "", q, nullptr, layer});
    }
    void endFrame() override {}
    std::size_t count(const std::string& kind) const {
        std::size_t n = 0;
        for (const auto& c : calls)
            n += c.kind == kind ? 1 : 0;
        return n;
    }

  private:
    int nextLayer_ = 0;
};

/// Resets the stage around each test, installs the fakes and captures diagnostics.
class StageTest : public ::testing::Test {
  protected:
    FakeImages images;
    RecordingRenderer renderer;
    std::vector<std::string> diagnostics;
    LogSink previousSink;

    void SetUp() override {
        Stage::instance().reset();
        Backend b;
        b.images = &images;
        b.renderer = &renderer;
        Stage::instance().setBackend(b);
        previousSink =
            setDiagnosticSink([this](std::string_view line) { diagnostics.emplace_back(line); });
    }
    void TearDown() override {
        Stage::instance().reset();
        Stage::instance().setBackend(Backend{});
        setDiagnosticSink(previousSink);
    }
    static Stage& stage() { return Stage::instance(); }
    static void frames(int n, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i)
            Stage::instance().frame(dt);
    }
    /// Runs a fresh scene and returns it (owned by the stage).
    static Scene* runScene() {
        auto scene = Scene::create();
        Scene* raw = scene.get();
        Stage::instance().runWithScene(std::move(scene));
        return raw;
    }
    static void tap(Vec2 p) {
        Stage::instance().queueTouch(TouchPhase::Began, p);
        Stage::instance().queueTouch(TouchPhase::Ended, p);
    }
};

} // namespace sleigh::testing

// Transition pictures. Every kind first renders the scenes it transforms into offscreen layers,
// then composites them over the black frame. Scenes that are shown whole and unmoved are drawn
// straight into the frame.

#include "TransitionEffects.h"

#include "sleigh/Renderer.h"
#include "sleigh/Scene.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace sleigh::detail {

namespace {

constexpr int kTileCount = kTileColumns * kTileRows;
constexpr int kStrips = 12;
constexpr float kWave = 0.3f; // share of the progress over which one tile of a wave fades

std::uint8_t alphaOf(float opacity) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(opacity, 0.0f, 1.0f) * 255.0f));
}

int renderLayer(Renderer& r, Scene* scene) {
    if (!scene) return -1;
    const int id = r.beginLayer();
    drawTree(*scene, r);
    r.endLayer();
    return id;
}

// A quad at [x0,x1]x[y0,y1] on screen.
Quad screenQuad(float x0, float y0, float x1, float y1, float opacity = 1.0f) {
    Quad q;
    q.pos = {Vec2{x0, y0}, Vec2{x1, y0}, Vec2{x1, y1}, Vec2{x0, y1}};
    q.color = {255, 255, 255, alphaOf(opacity)};
    return q;
}

// Texture coordinates of the layer region [x0,x1]x[y0,y1] (layers are the visible size).
void cropUv(Quad& q, Size s, float x0, float y0, float x1, float y1) {
    const float u0 = x0 / s.width, u1 = x1 / s.width;
    const float v0 = 1.0f - y0 / s.height, v1 = 1.0f - y1 / s.height;
    q.uv = {Vec2{u0, v0}, Vec2{u1, v0}, Vec2{u1, v1}, Vec2{u0, v1}};
}

void drawScene(const TransitionFrame& f, Scene* scene) {
    if (scene) drawTree(*scene, *f.renderer);
}

void black(const TransitionFrame& f, float opacity) {
    Quad q = screenQuad(0, 0, f.size.width, f.size.height);
    q.color = {0, 0, 0, alphaOf(opacity)};
    f.renderer->drawSolid(q, BlendFunc::alpha(), nullptr);
}

// How far tile or strip with wave position d (0 goes first, 1 last) has vanished: 0..1.
float waveGone(float progress, float d) {
    return std::clamp((progress * (1.0f + kWave) - d) / kWave, 0.0f, 1.0f);
}

// Draws the region of `layer` at [x0,x1]x[y0,y1], shrunk around its centre by `keep` in the
// axes asked for and faded by it, so a vanishing tile both shrinks and fades.
void drawShrunk(const TransitionFrame& f, int layer, float x0, float y0, float x1, float y1,
                float keep, bool shrinkX, bool shrinkY) {
    if (keep <= 0.0f) return;
    const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    const float hw = (x1 - x0) / 2 * (shrinkX ? keep : 1.0f);
    const float hh = (y1 - y0) / 2 * (shrinkY ? keep : 1.0f);
    Quad q = screenQuad(cx - hw, cy - hh, cx + hw, cy + hh, keep);
    cropUv(q, f.size, x0, y0, x1, y1);
    f.renderer->drawLayer(layer, q, BlendFunc::alpha());
}

void fade(const TransitionFrame& f) {
    if (f.progress < 0.5f) {
        drawScene(f, f.outgoing);
        black(f, f.progress * 2.0f);
    } else {
        drawScene(f, f.incoming);
        black(f, (1.0f - f.progress) * 2.0f);
    }
}

void fadeBottomLeftTiles(const TransitionFrame& f) {
    const int out = renderLayer(*f.renderer, f.outgoing);
    drawScene(f, f.incoming);
    if (out < 0) return;
    const float tw = f.size.width / kTileColumns, th = f.size.height / kTileRows;
    for (int row = 0; row < kTileRows; ++row) {
        for (int col = 0; col < kTileColumns; ++col) {
            const float d = static_cast<float>(col + row) / (kTileColumns + kTileRows - 2);
            const float keep = 1.0f - waveGone(f.progress, d);
            drawShrunk(f, out, col * tw, row * th, (col + 1) * tw, (row + 1) * th, keep, true,
                       true);
        }
    }
}

void fadeDown(const TransitionFrame& f) {
    const int out = renderLayer(*f.renderer, f.outgoing);
    drawScene(f, f.incoming);
    if (out < 0) return;
    const float sh = f.size.height / kStrips;
    for (int row = 0; row < kStrips; ++row) {
        const float d = static_cast<float>(kStrips - 1 - row) / (kStrips - 1); // top first
        const float keep = 1.0f - waveGone(f.progress, d);
        drawShrunk(f, out, 0, row * sh, f.size.width, (row + 1) * sh, keep, false, true);
    }
}

void turnOffTiles(const TransitionFrame& f) {
    const int out = renderLayer(*f.renderer, f.outgoing);
    drawScene(f, f.incoming);
    if (out < 0) return;
    const int off = static_cast<int>(std::floor(f.progress * kTileCount));
    const float tw = f.size.width / kTileColumns, th = f.size.height / kTileRows;
    for (int i = 0; i < kTileCount; ++i) {
        if (turnOffRank(i) < off) continue;
        const int col = i % kTileColumns, row = i / kTileColumns;
        drawShrunk(f, out, col * tw, row * th, (col + 1) * tw, (row + 1) * th, 1.0f, false, false);
    }
}

// The scene squeezed to `width` (0..1) around the vertical centre line; `skew` leans the top
// edge right and the bottom edge left by that share of the width.
void squeezed(const TransitionFrame& f, int layer, float width, float skew) {
    if (layer < 0 || width <= 1e-3f) return;
    const float cx = f.size.width / 2, hw = f.size.width / 2 * width;
    const float lean = skew * f.size.width;
    Quad q;
    q.pos = {Vec2{cx - hw - lean, 0}, Vec2{cx + hw - lean, 0}, Vec2{cx + hw + lean, f.size.height},
             Vec2{cx - hw + lean, f.size.height}};
    f.renderer->drawLayer(layer, q, BlendFunc::alpha());
}

void flip(const TransitionFrame& f, bool angular) {
    const bool first = f.progress < 0.5f;
    const int layer = renderLayer(*f.renderer, first ? f.outgoing : f.incoming);
    black(f, 1.0f);
    const float width = std::abs(std::cos(f.progress * std::numbers::pi_v<float>));
    const float skew = angular ? 0.25f * (1.0f - width) * (first ? 1.0f : -1.0f) : 0.0f;
    squeezed(f, layer, width, skew);
}

// The whole layer scaled by `scale` around the screen centre, shifted by `dx`.
void placed(const TransitionFrame& f, int layer, float scale, float dx, float dy) {
    if (layer < 0 || scale <= 0.0f) return;
    const float cx = f.size.width / 2 + dx, cy = f.size.height / 2 + dy;
    const float hw = f.size.width / 2 * scale, hh = f.size.height / 2 * scale;
    f.renderer->drawLayer(layer, screenQuad(cx - hw, cy - hh, cx + hw, cy + hh),
                          BlendFunc::alpha());
}

void jumpZoom(const TransitionFrame& f) {
    const int out = renderLayer(*f.renderer, f.outgoing);
    const int in = renderLayer(*f.renderer, f.incoming);
    black(f, 1.0f);
    const float p = f.progress, w = f.size.width;
    // Old: shrinks to half in the first quarter, then slides out left by the third quarter.
    const float outScale = p < 0.25f ? 1.0f - 2.0f * p : 0.5f;
    const float outX = -w * std::clamp((p - 0.25f) / 0.5f, 0.0f, 1.0f);
    // New: slides in from the right at half size, then grows to full size in the last quarter.
    const float inX = w * std::clamp((0.75f - p) / 0.5f, 0.0f, 1.0f);
    const float inScale = p < 0.75f ? 0.5f : 0.5f + 2.0f * (p - 0.75f);
    placed(f, out, outScale, outX, 0);
    placed(f, in, inScale, inX, 0);
}

void moveIn(const TransitionFrame& f, bool fromBottom) {
    const int in = renderLayer(*f.renderer, f.incoming);
    drawScene(f, f.outgoing);
    const float rest = 1.0f - f.progress;
    if (fromBottom)
        placed(f, in, 1.0f, 0, -f.size.height * rest);
    else
        placed(f, in, 1.0f, -f.size.width * rest, 0);
}

void reveal(const TransitionFrame& f, float x0, float y0, float x1, float y1) {
    const int in = renderLayer(*f.renderer, f.incoming);
    drawScene(f, f.outgoing);
    if (in < 0 || x1 <= x0 || y1 <= y0) return;
    Quad q = screenQuad(x0, y0, x1, y1);
    cropUv(q, f.size, x0, y0, x1, y1);
    f.renderer->drawLayer(in, q, BlendFunc::alpha());
}

} // namespace

int turnOffRank(int index) {
    static const std::array<int, kTileCount> ranks = [] {
        std::array<int, kTileCount> order{};
        for (int i = 0; i < kTileCount; ++i)
            order[static_cast<std::size_t>(i)] = i;
        // Fisher-Yates with a fixed linear congruential generator: the same order every run.
        std::uint32_t state = 0x5EED2026u;
        for (int i = kTileCount - 1; i > 0; --i) {
            state = state * 1664525u + 1013904223u;
            const auto j = static_cast<int>((state >> 8) % static_cast<std::uint32_t>(i + 1));
            std::swap(order[static_cast<std::size_t>(i)], order[static_cast<std::size_t>(j)]);
        }
        std::array<int, kTileCount> rank{};
        for (int r = 0; r < kTileCount; ++r)
            rank[static_cast<std::size_t>(order[static_cast<std::size_t>(r)])] = r;
        return rank;
    }();
    if (index < 0 || index >= kTileCount) return kTileCount;
    return ranks[static_cast<std::size_t>(index)];
}

void drawTransitionKind(TransitionKind kind, const TransitionFrame& f) {
    if (!f.renderer) return;
    const float w = f.size.width, h = f.size.height, p = f.progress;
    switch (kind) {
    case TransitionKind::Fade:
        fade(f);
        break;
    case TransitionKind::FadeBottomLeftTiles:
        fadeBottomLeftTiles(f);
        break;
    case TransitionKind::FadeDown:
        fadeDown(f);
        break;
    case TransitionKind::FlipAngular:
        flip(f, true);
        break;
    case TransitionKind::FlipX:
        flip(f, false);
        break;
    case TransitionKind::JumpZoom:
        jumpZoom(f);
        break;
    case TransitionKind::MoveInBottom:
        moveIn(f, true);
        break;
    case TransitionKind::MoveInLeft:
        moveIn(f, false);
        break;
    case TransitionKind::ProgressHorizontal:
        reveal(f, 0, 0, w * p, h);
        break;
    case TransitionKind::ProgressInOut:
        reveal(f, w / 2 * (1 - p), h / 2 * (1 - p), w / 2 * (1 + p), h / 2 * (1 + p));
        break;
    case TransitionKind::TurnOffTiles:
        turnOffTiles(f);
        break;
    default:
        drawScene(f, p < 0.5f ? f.outgoing : f.incoming);
        break;
    }
}

} // namespace sleigh::detail

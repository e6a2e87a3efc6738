#include "SdlRenderer.h"

#include "sleigh/Log.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace sleigh::sdl::detail {

namespace {
// Pictures not drawn for this many frames (5 s at 60 fps) leave video memory; a scene that
// shows them again reloads them. Text changes more often (counters), so it goes sooner.
constexpr unsigned long kPictureMaxAge = 300;
constexpr unsigned long kTextMaxAge = 120;
constexpr unsigned long kEvictEvery = 60;

SDL_Color toSdl(Color4B c) {
    return SDL_Color{c.r, c.g, c.b, c.a};
}

// True when the quad stands upright on screen while its picture runs along the other axis
// (a sprite turned by 90 or 270 degrees): the bottom edge is vertical on screen but moves
// across the picture horizontally, or the other way round.
bool turnedQuarter(const std::array<Vec2, 4>& p, const std::array<Vec2, 4>& uv) {
    constexpr float kFlat = 0.01f;
    const Vec2 edge = p[1] - p[0];
    const Vec2 across = uv[1] - uv[0];
    return (std::abs(edge.x) < kFlat && std::abs(across.x) > 1e-6f) ||
           (std::abs(edge.y) < kFlat && std::abs(across.y) > 1e-6f);
}

// A texture coordinate of a picture `size` texels long: on a texel boundary when within a
// rounding error of one (SDL turns it into whole source pixels), and never outside 0..1.
float texelCoordinate(float v, int size) {
    const float texels = v * static_cast<float>(size);
    if (std::abs(texels - std::round(texels)) < 1e-3f)
        v = std::round(texels) / static_cast<float>(size);
    return std::clamp(v, 0.0f, 1.0f);
}

// True when `renderer` draws into the very pixels of the window's surface, as SDL 2's software
// renderer does: a point it draws shows in the surface, and a pixel written into the surface
// is what it reads back. Anything else (another renderer, a compatibility layer with a surface
// of its own) keeps every draw inside the renderer.
bool drawsIntoWindowSurface(SDL_Renderer* renderer, SDL_Window* window) {
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!surface || SDL_MUSTLOCK(surface) || surface->format->BytesPerPixel != 4 ||
        surface->w < 1 || surface->h < 1)
        return false;
    auto* first = static_cast<Uint32*>(surface->pixels);
    const Uint32 drawn = SDL_MapRGB(surface->format, 0x12, 0x34, 0x56);
    const Uint32 written = SDL_MapRGB(surface->format, 0x65, 0x43, 0x21);
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, 0x12, 0x34, 0x56, 255);
    SDL_RenderDrawPoint(renderer, 0, 0);
    SDL_RenderFlush(renderer);
    bool shared = (*first & 0xFFFFFFu) == (drawn & 0xFFFFFFu);
    *first = written;
    Uint8 back[4] = {};
    const SDL_Rect one{0, 0, 1, 1};
    shared = shared && SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_RGBA32, back, 4) == 0 &&
             back[0] == 0x65 && back[1] == 0x43 && back[2] == 0x21;
    *first = SDL_MapRGB(surface->format, 0, 0, 0);
    return shared;
}

SDL_Rect boxRect(const kit::Letterbox& box) {
    return SDL_Rect{static_cast<int>(box.offsetX), static_cast<int>(box.offsetY),
                    static_cast<int>(std::lround(box.visible.width * box.scale)),
                    static_cast<int>(std::lround(box.visible.height * box.scale))};
}
} // namespace

SDL_BlendMode toSdlBlend(BlendFunc blend) {
    // The software renderer knows only the fixed modes; every other factor pair is drawn as
    // ordinary alpha blending, which is how the game's pictures are meant to look.
    return blend.isAdditive() ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, Size visible, Vec2 origin, TextCache& text,
                         SdlImageSource* images)
    : renderer_(renderer), visible_(visible), origin_(origin), text_(text),
      pictures_(renderer, images) {
    // SDL's software renderer copies upright rectangles only at whole pixels; corners between
    // pixels make it round the size up or down and scale the picture by a pixel, slowly.
    SDL_RendererInfo info;
    snapToPixels_ =
        SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    // The software renderer spends more on queueing a copy and on blending a picture pixel
    // by pixel, transparent pixels included, than a run-length encoded copy costs, which it
    // does not make of pictures with an alpha channel. Upright, unscaled pictures with
    // transparent pixels are copied into the window's pixels directly.
    SDL_Window* window = SDL_RenderGetWindow(renderer);
    if (snapToPixels_ && drawsIntoWindowSurface(renderer, window)) {
        sharedWindow_ = window;
        pictures_.keepBlitCopies(SDL_GetWindowSurface(window)->format->format);
    }
    windowBox_ = kit::Letterbox::fit(visible_, origin_, static_cast<int>(visible.width),
                                     static_cast<int>(visible.height));
}

SdlRenderer::~SdlRenderer() {
    for (SDL_Texture* t : layerPool_)
        SDL_DestroyTexture(t);
    if (captureTexture_) SDL_DestroyTexture(captureTexture_);
    if (captured_) SDL_FreeSurface(captured_);
}

kit::Letterbox SdlRenderer::identityBox() const {
    kit::Letterbox box;
    box.visible = visible_;
    box.origin = origin_;
    return box;
}

SDL_Texture* SdlRenderer::makeTargetTexture() {
    SDL_Texture* t =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                          static_cast<int>(visible_.width), static_cast<int>(visible_.height));
    if (!t && !layerFailureReported_) {
        layerFailureReported_ = true;
        diagnostic("cannot make an offscreen layer: %s", SDL_GetError());
    }
    return t;
}

void SdlRenderer::bindTarget(const Target& target) {
    SDL_SetRenderTarget(renderer_, target.texture);
    if (target.texture) {
        SDL_RenderSetClipRect(renderer_, nullptr);
    } else {
        // Sprites that reach past the visible area must not paint over the bars.
        const SDL_Rect clip = boxRect(target.box);
        SDL_RenderSetClipRect(renderer_, &clip);
    }
}

void SdlRenderer::beginFrame() {
    ++frame_;
    drawCalls_ = 0;
    quads_ = 0;
    blits_ = 0;
    layersUsed_ = 0;
    vertices_.clear();
    indices_.clear();
    targets_.clear();
    SDL_SetRenderTarget(renderer_, nullptr);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    windowBox_ = kit::Letterbox::fit(visible_, origin_, w, h);

    capturing_ = captureRequested_;
    captureRequested_ = false;
    if (capturing_ && !captureTexture_) {
        captureTexture_ = makeTargetTexture();
        capturing_ = captureTexture_ != nullptr;
    }
    targets_.push_back(capturing_ ? Target{captureTexture_, identityBox()}
                                  : Target{nullptr, windowBox_});
    outputW_ = capturing_ ? static_cast<int>(visible_.width) : w;
    outputH_ = capturing_ ? static_cast<int>(visible_.height) : h;
    // After a resize the renderer may still hold the old surface for a frame: no copies then.
    windowSurface_ = sharedWindow_ && !capturing_ ? SDL_GetWindowSurface(sharedWindow_) : nullptr;
    if (windowSurface_ && (windowSurface_->w != w || windowSurface_->h != h))
        windowSurface_ = nullptr;
    bindTarget(targets_.back());
    clearPending_ = true;
    inFrame_ = true;
}

void SdlRenderer::clearIfPending() {
    if (!clearPending_) return;
    clearPending_ = false;
    SDL_SetRenderTarget(renderer_, targets_.front().texture);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_); // the whole output, bars included
    bindTarget(targets_.back());
}

bool SdlRenderer::coversOutput(const std::array<Vec2, 4>& p) const {
    // Upright (bottom and top edges level, sides plumb) and reaching every edge of the output.
    if (p[0].y != p[1].y || p[2].y != p[3].y || p[0].x != p[3].x || p[1].x != p[2].x) return false;
    const float left = std::min(p[0].x, p[1].x), right = std::max(p[0].x, p[1].x);
    const float top = std::min(p[0].y, p[3].y), bottom = std::max(p[0].y, p[3].y);
    return left <= 0.0f && top <= 0.0f && right >= static_cast<float>(outputW_) &&
           bottom >= static_cast<float>(outputH_);
}

void SdlRenderer::push(SDL_Texture* texture, SDL_BlendMode blend, const Quad& quad, bool opaque) {
    if (!inFrame_ || targets_.back().discard) return;
    if (opaque && blend == SDL_BLENDMODE_BLEND && quad.color.a == 255) blend = SDL_BLENDMODE_NONE;
    if (texture != batchTexture_ || blend != batchBlend_) {
        flush();
        batchTexture_ = texture;
        batchBlend_ = blend;
    }
    ++quads_;
    const kit::Letterbox& box = targets_.back().box;
    const int base = static_cast<int>(vertices_.size());
    const SDL_Color color = toSdl(quad.color);
    std::array<Vec2, 4> p;
    for (std::size_t i = 0; i < 4; ++i) {
        p[i] = box.worldToPixel(quad.pos[i]);
        if (snapToPixels_) p[i] = Vec2{std::round(p[i].x), std::round(p[i].y)};
        vertices_.push_back(
            SDL_Vertex{SDL_FPoint{p[i].x, p[i].y}, color, SDL_FPoint{quad.uv[i].x, quad.uv[i].y}});
    }
    if (clearPending_) {
        // A picture that fills the whole output opaquely hides whatever the clear would leave:
        // the clear, a full-screen fill, is skipped.
        if (blend == SDL_BLENDMODE_NONE && targets_.size() == 1 && coversOutput(p))
            clearPending_ = false;
        else
            clearIfPending();
    }
    if (turnedQuarter(p, quad.uv)) {
        // SDL's software renderer draws triangle pairs that form an upright rectangle as a
        // plain copy, which can flip but not turn the picture: a sprite turned by a quarter
        // would show its picture unturned. A fan around the centre is never taken for such a
        // rectangle, so it is drawn as the triangles it is.
        const Vec2 c{(p[0].x + p[2].x) / 2, (p[0].y + p[2].y) / 2};
        const Vec2 uc{(quad.uv[0].x + quad.uv[2].x) / 2, (quad.uv[0].y + quad.uv[2].y) / 2};
        vertices_.push_back(SDL_Vertex{SDL_FPoint{c.x, c.y}, color, SDL_FPoint{uc.x, uc.y}});
        for (int i : {4, 0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0})
            indices_.push_back(base + i);
        return;
    }
    // Corners come bottom-left, bottom-right, top-right, top-left. The two triangles share
    // the diagonal from bottom-right to top-left: SDL's software renderer recognises an
    // upright rectangle only in this order and then blits it, some twenty times faster than
    // filling two triangles.
    for (int i : {0, 1, 3, 1, 2, 3})
        indices_.push_back(base + i);
}

void SdlRenderer::flush() {
    if (vertices_.empty()) return;
    if (batchTexture_) {
        SDL_SetTextureBlendMode(batchTexture_, batchBlend_);
        SDL_RenderGeometry(renderer_, batchTexture_, vertices_.data(),
                           static_cast<int>(vertices_.size()), indices_.data(),
                           static_cast<int>(indices_.size()));
        ++drawCalls_;
    }
    vertices_.clear();
    indices_.clear();
}

void SdlRenderer::drawPicture(const std::string& path, const Quad& quad, BlendFunc blend,
                              const Node*) {
    if (!inFrame_) return;
    const TextureCache::Picture picture = pictures_.get(path, frame_);
    if (picture.blitCopy && windowSurface_ && blitToWindow(picture, quad, blend)) return;
    if (picture.cropped()) {
        Quad part;
        bool empty = false;
        if (cropQuad(quad, picture, part, empty)) {
            if (!empty) push(picture.texture, toSdlBlend(blend), part);
            return;
        }
        const TextureCache::Picture whole = pictures_.get(path, frame_, true);
        push(whole.texture, toSdlBlend(blend), quad, whole.opaque);
        return;
    }
    push(picture.texture, toSdlBlend(blend), quad, picture.opaque);
}

bool SdlRenderer::blitToWindow(const TextureCache::Picture& picture, const Quad& quad,
                               BlendFunc blend) {
    if (targets_.size() != 1 || toSdlBlend(blend) != SDL_BLENDMODE_BLEND || quad.color.r != 255 ||
        quad.color.g != 255 || quad.color.b != 255 || quad.color.a != 255)
        return false;
    // Upright and unflipped, the whole picture with each texel on one whole pixel: the copy
    // the renderer would make of this quad, pixel for pixel. Fully opaque and fully transparent
    // pixels come out exactly as the renderer draws them; a partly transparent one is blended
    // with other rounding, at most two levels of 255 apart (a few where such pictures lie on
    // one another), which no one can see. Screenshots go through the renderer alone.
    const kit::Letterbox& box = targets_.back().box;
    std::array<Vec2, 4> p;
    for (std::size_t i = 0; i < 4; ++i) {
        const Vec2 at = box.worldToPixel(quad.pos[i]);
        p[i] = Vec2{std::round(at.x), std::round(at.y)};
    }
    const std::array<Vec2, 4>& uv = quad.uv;
    if (p[0].y != p[1].y || p[2].y != p[3].y || p[0].x != p[3].x || p[1].x != p[2].x ||
        uv[0].y != uv[1].y || uv[2].y != uv[3].y || uv[0].x != uv[3].x || uv[1].x != uv[2].x)
        return false;
    // The whole picture only: SDL turns texture coordinates into whole texels its own way, and
    // a part of a picture (a bar's) whose edge is a rounding error off a texel would be copied
    // a texel narrower and stretched by the renderer.
    if (uv[3].x != 0.0f || uv[3].y != 0.0f || uv[1].x != 1.0f || uv[1].y != 1.0f ||
        p[1].x - p[0].x != static_cast<float>(picture.fileW) ||
        p[0].y - p[3].y != static_cast<float>(picture.fileH))
        return false;
    SDL_Rect src{0, 0, picture.fileW, picture.fileH};
    SDL_Rect dst{static_cast<int>(p[3].x), static_cast<int>(p[3].y), src.w, src.h};
    // Whatever the renderer still holds goes first, so the copy lands in draw order.
    flush();
    clearIfPending();
    SDL_RenderFlush(renderer_);
    SDL_Rect before;
    SDL_GetClipRect(windowSurface_, &before);
    const SDL_Rect clip = boxRect(box);
    SDL_SetClipRect(windowSurface_, &clip);
    const bool done = SDL_BlitSurface(picture.blitCopy, &src, windowSurface_, &dst) == 0;
    SDL_SetClipRect(windowSurface_, &before);
    if (!done) return false;
    ++quads_;
    ++drawCalls_;
    ++blits_;
    return true;
}

bool SdlRenderer::cropQuad(const Quad& quad, const TextureCache::Picture& picture, Quad& out,
                           bool& empty) const {
    const std::array<Vec2, 4>& uv = quad.uv;
    // The picture must run along one side of the quad and down the other (not turned by a
    // quarter), as every sprite and bar draws it.
    if (uv[1].y != uv[0].y || uv[3].x != uv[0].x || uv[2].x != uv[1].x || uv[2].y != uv[3].y)
        return false;
    const float du = uv[1].x - uv[0].x, dv = uv[3].y - uv[0].y;
    if (du == 0.0f || dv == 0.0f) return false;
    const auto w = static_cast<float>(picture.fileW), h = static_cast<float>(picture.fileH);
    const SDL_Rect& part = picture.part;
    if (snapToPixels_) {
        // Whole-pixel corners are exact only where each texel is one pixel and the quad starts
        // on a texel boundary: then the crop's corners are the picture's, moved by whole pixels.
        const kit::Letterbox& box = targets_.back().box;
        const Vec2 p0 = box.worldToPixel(quad.pos[0]), p1 = box.worldToPixel(quad.pos[1]),
                   p3 = box.worldToPixel(quad.pos[3]);
        constexpr float kEps = 1e-3f;
        const auto whole = [](float v) { return std::abs(v - std::round(v)) < kEps; };
        if (std::abs(p0.y - p1.y) > kEps || std::abs(p0.x - p3.x) > kEps ||
            std::abs(std::abs(p1.x - p0.x) - std::abs(du) * w) > kEps ||
            std::abs(std::abs(p3.y - p0.y) - std::abs(dv) * h) > kEps || !whole(uv[0].x * w) ||
            !whole(uv[0].y * h))
            return false;
    }
    auto range = [](float a, float b) {
        if (a > b) std::swap(a, b);
        return std::array<float, 2>{std::max(a, 0.0f), std::min(b, 1.0f)};
    };
    const auto s = range((static_cast<float>(part.x) / w - uv[0].x) / du,
                         (static_cast<float>(part.x + part.w) / w - uv[0].x) / du);
    const auto t = range((static_cast<float>(part.y) / h - uv[0].y) / dv,
                         (static_cast<float>(part.y + part.h) / h - uv[0].y) / dv);
    empty = s[0] >= s[1] || t[0] >= t[1];
    if (empty) return true;
    const Vec2 across = quad.pos[1] - quad.pos[0], up = quad.pos[3] - quad.pos[0];
    auto at = [&](float a, float b) { return quad.pos[0] + across * a + up * b; };
    auto texel = [&](float a, float b) {
        return Vec2{texelCoordinate(((uv[0].x + du * a) * w - static_cast<float>(part.x)) /
                                        static_cast<float>(part.w),
                                    part.w),
                    texelCoordinate(((uv[0].y + dv * b) * h - static_cast<float>(part.y)) /
                                        static_cast<float>(part.h),
                                    part.h)};
    };
    out.pos = {at(s[0], t[0]), at(s[1], t[0]), at(s[1], t[1]), at(s[0], t[1])};
    out.uv = {texel(s[0], t[0]), texel(s[1], t[0]), texel(s[1], t[1]), texel(s[0], t[1])};
    out.color = quad.color;
    return true;
}

void SdlRenderer::drawSolid(const Quad& quad, BlendFunc blend, const Node*) {
    if (!inFrame_) return;
    // Flat quads are a tinted white pixel: SDL's software renderer turns untextured
    // rectangles into fills that ignore additive blending, and textured ones keep it.
    if (!whitePixel_) {
        SDL_Surface* one = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!one) return;
        SDL_FillRect(one, nullptr, 0xFFFFFFFFu);
        whitePixel_ = SDL_CreateTextureFromSurface(renderer_, one);
        SDL_FreeSurface(one);
        if (!whitePixel_) return;
        SDL_SetTextureScaleMode(whitePixel_, SDL_ScaleModeNearest);
    }
    Quad q = quad;
    q.uv = Quad{}.uv;
    push(whitePixel_, toSdlBlend(blend), q);
}

void SdlRenderer::drawText(const TextRun& run, const Quad& quad, const Node*) {
    if (!inFrame_) return;
    if (SDL_Texture* t = text_.texture(renderer_, run, frame_)) push(t, SDL_BLENDMODE_BLEND, quad);
}

int SdlRenderer::beginLayer() {
    if (!inFrame_) return -1;
    flush();
    clearIfPending();
    if (layersUsed_ == layerPool_.size()) {
        SDL_Texture* t = makeTargetTexture();
        if (!t) {
            targets_.push_back(Target{nullptr, identityBox(), true});
            return -1;
        }
        layerPool_.push_back(t);
    }
    const int id = static_cast<int>(layersUsed_++);
    targets_.push_back(Target{layerPool_[static_cast<std::size_t>(id)], identityBox()});
    bindTarget(targets_.back());
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    return id;
}

void SdlRenderer::endLayer() {
    if (!inFrame_) return;
    flush();
    if (targets_.size() > 1) targets_.pop_back();
    bindTarget(targets_.back());
}

void SdlRenderer::drawLayer(int layer, const Quad& quad, BlendFunc blend) {
    if (layer < 0 || static_cast<std::size_t>(layer) >= layersUsed_) return;
    push(layerPool_[static_cast<std::size_t>(layer)], toSdlBlend(blend), quad);
}

void SdlRenderer::endFrame() {
    if (!inFrame_) return;
    flush();
    clearIfPending();          // nothing covered the output
    if (targets_.size() > 1) { // a layer left open: go back to the frame's own target
        targets_.resize(1);
        bindTarget(targets_.back());
    }
    if (capturing_) {
        if (!captured_)
            captured_ = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(visible_.width),
                                                       static_cast<int>(visible_.height), 32,
                                                       SDL_PIXELFORMAT_RGBA32);
        if (captured_ && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32,
                                              captured_->pixels, captured_->pitch) != 0)
            diagnostic("cannot read the frame back: %s", SDL_GetError());
        // Show the captured frame in the window as well, letterboxed like any other frame.
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        const SDL_Rect dst = boxRect(windowBox_);
        SDL_SetTextureBlendMode(captureTexture_, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(renderer_, captureTexture_, nullptr, &dst);
        ++drawCalls_;
        capturing_ = false;
    }
    SDL_RenderPresent(renderer_);
    inFrame_ = false;
    lastDrawCalls_ = drawCalls_;
    lastQuads_ = quads_;
    lastBlits_ = blits_;
    shownFrame_ = frame_;
    if (frame_ % kEvictEvery == 0) evictUnused();
}

void SdlRenderer::skipFrame() {
    // Still frames count as time for the caches, so pictures a still screen no longer shows go
    // in time; what it does show was used in the frame on screen and stays.
    ++frame_;
    if (frame_ % kEvictEvery == 0) evictUnused();
}

void SdlRenderer::evictUnused() {
    pictures_.evictUnused(frame_, kPictureMaxAge, shownFrame_);
    text_.evictUnused(frame_, kTextMaxAge, shownFrame_);
}

} // namespace sleigh::sdl::detail

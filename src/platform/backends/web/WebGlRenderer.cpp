/*
 * Draws the game's quads through WebGL in batches, with one shader program for pictures, text,
 * solid areas and layers. Between beginFrame and endFrame the draw calls end in push, which turns
 * corners into pixels of the current target and collects them until flush sends them off together.
 * The targets form a stack with the screen at the bottom and open layers above it, so collected
 * quads must be flushed before the target changes. A muted frame is counted but draws nothing. The
 * GL context must be current throughout, from construction to destruction.
 */
#include "WebGlRenderer.h"

#include "WebPage.h"

#include "sleigh/Log.h"

#include <array>
#include <cmath>

namespace sleigh::web::detail {

namespace {

// The bars beside the letterboxed game: a calm night blue, so the frame reads as one page.
constexpr float kBackdrop[3] = {0.07f, 0.10f, 0.17f};
// 4000 quads have 16000 corners, so the highest index is 15999, well inside 16 bits.
constexpr std::size_t kMaxQuads = 16000 / 4; // 16-bit indices
constexpr unsigned long kTextMaxAge = 120;   // frames a text texture stays unused

// Positions arrive in target pixels with y pointing down, and GL wants -1 to 1 with y up. On a
// target of 800 by 600, pixel (200, 150) becomes (-0.5, 0.5).
const char* kVertexShader = R"(
attribute vec2 aPos;
attribute vec2 aUv;
attribute vec4 aColor;
uniform vec2 uSize;
varying vec2 vUv;
varying vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPos.x / uSize.x * 2.0 - 1.0, 1.0 - aPos.y / uSize.y * 2.0, 0.0, 1.0);
})";

const char* kFragmentShader = R"(
precision mediump float;
uniform sampler2D uTexture;
varying vec2 vUv;
varying vec4 vColor;
void main() { gl_FragColor = texture2D(uTexture, vUv) * vColor; })";

GLuint compile(GLenum kind, const char* source) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) diagnostic("WebGL shader did not compile");
    return s;
}

// Null pixels only reserve the storage, as a layer needs. WebGL 1 can sample a texture whose sides
// are not powers of two only with clamped edges and no mipmaps, so these settings are needed for
// text and layers of arbitrary size.
GLuint makeTexture(int w, int h, const void* rgba) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return t;
}

} // namespace

WebGlRenderer::WebGlRenderer(Size visible, Vec2 origin) : visible_(visible), origin_(origin) {
    program_ = glCreateProgram();
    glAttachShader(program_, compile(GL_VERTEX_SHADER, kVertexShader));
    glAttachShader(program_, compile(GL_FRAGMENT_SHADER, kFragmentShader));
    // Locations take effect at linking, so they are bound before it; flush relies on the numbers
    // 0, 1 and 2.
    glBindAttribLocation(program_, 0, "aPos");
    glBindAttribLocation(program_, 1, "aUv");
    glBindAttribLocation(program_, 2, "aColor");
    glLinkProgram(program_);
    glUseProgram(program_);
    sizeUniform_ = glGetUniformLocation(program_, "uSize");
    glUniform1i(glGetUniformLocation(program_, "uTexture"), 0);
    glGenBuffers(1, &buffer_);
    glGenBuffers(1, &indexBuffer_);
    // One index list serves every batch: two triangles per quad sharing the diagonal 1-3.
    std::vector<GLushort> indices;
    // Quad 0 gives 0, 1, 3, 1, 2, 3 and quad 1 gives 4, 5, 7, 5, 6, 7, matching the order in which
    // push stores the corners.
    for (std::size_t q = 0; q < kMaxQuads; ++q)
        for (int i : {0, 1, 3, 1, 2, 3})
            indices.push_back(static_cast<GLushort>(q * 4 + static_cast<std::size_t>(i)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 2),
                 indices.data(), GL_STATIC_DRAW);
    const std::array<std::uint8_t, 4> white{255, 255, 255, 255};
    white_ = makeTexture(1, 1, white.data());
    glEnable(GL_BLEND);
    glActiveTexture(GL_TEXTURE0);
}

// Frees the textures made here. Picture textures are not among them: their ids come from the page
// and are not recorded here.
WebGlRenderer::~WebGlRenderer() {
    for (const Layer& l : layers_) {
        glDeleteFramebuffers(1, &l.framebuffer);
        glDeleteTextures(1, &l.texture);
    }
    for (auto& [key, entry] : text_)
        glDeleteTextures(1, &entry.texture);
    glDeleteTextures(1, &white_);
    glDeleteBuffers(1, &buffer_);
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteProgram(program_);
}

// Sets the framebuffer, viewport and shader size together, since they must agree for pixel
// positions to land correctly. The program must be in use, because glUniform2f writes to the
// current one.
void WebGlRenderer::bind(const Target& t) {
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    glViewport(0, 0, t.width, t.height);
    glUniform2f(sizeUniform_, static_cast<float>(t.width), static_cast<float>(t.height));
    if (t.framebuffer == 0) {
        // Pictures that reach past the visible area must not paint over the bars.
        glEnable(GL_SCISSOR_TEST);
        const int w = static_cast<int>(std::lround(visible_.width * t.box.scale));
        const int h = static_cast<int>(std::lround(visible_.height * t.box.scale));
        const int x = static_cast<int>(std::lround(t.box.offsetX));
        const int top = static_cast<int>(std::lround(t.box.offsetY));
        // GL measures the scissor box from the bottom edge, the letterbox from the top. With
        // height 1000, top 60 and h 800, the box starts at 1000 - 60 - 800 = 140.
        glScissor(x, t.height - top - h, w, h);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
}

// The frame number rises even when muted, so the age of text textures counts those frames too.
// inFrame_ then stays false, which turns the later calls of that frame into no-ops.
void WebGlRenderer::beginFrame() {
    ++frame_;
    if (muted_) return;
    int size[2] = {1, 1};
    yf_canvas_fit(size);
    screenW_ = size[0];
    screenH_ = size[1];
    screenBox_ = kit::Letterbox::fit(visible_, origin_, screenW_, screenH_);
    layersUsed_ = 0;
    vertices_.clear();
    targets_.clear();
    targets_.push_back(Target{0, screenW_, screenH_, screenBox_});
    glUseProgram(program_);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The scissor left on by the last frame would limit this clear to the visible area, and the
    // bars would keep old pixels. The bind further down turns it on again, so the black clear
    // leaves the bars alone.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, screenW_, screenH_);
    glClearColor(kBackdrop[0], kBackdrop[1], kBackdrop[2], 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    bind(targets_.back());
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT); // the visible area starts black, as on every backend
    inFrame_ = true;
}

void WebGlRenderer::push(GLuint texture, BlendFunc blend, const Quad& quad, bool flipV) {
    if (!inFrame_) return;
    // A batch has one texture and one blend mode. Flushing when either changes keeps the quads in
    // the order they were drawn, which blending depends on.
    if (texture != batchTexture_ || !(blend == batchBlend_) || vertices_.size() >= kMaxQuads * 4) {
        flush();
        batchTexture_ = texture;
        batchBlend_ = blend;
    }
    // Corners are converted at once with the box of the topmost target, so they are valid for that
    // target only.
    const kit::Letterbox& box = targets_.back().box;
    for (std::size_t i = 0; i < 4; ++i) {
        const Vec2 p = box.worldToPixel(quad.pos[i]);
        const float v = flipV ? 1.0f - quad.uv[i].y : quad.uv[i].y;
        vertices_.push_back(Vertex{p.x, p.y, quad.uv[i].x, v, quad.color.r, quad.color.g,
                                   quad.color.b, quad.color.a});
    }
}

void WebGlRenderer::flush() {
    if (vertices_.empty()) return;
    glBindTexture(GL_TEXTURE_2D, batchTexture_);
    // The game's blend factors are GL's own, so they apply exactly.
    glBlendFunc(batchBlend_.src, batchBlend_.dst);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, u)));
    // Colour bytes are normalised, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, r)));
    // Four corners make six indices: 3 quads are 12 vertices and 18 indices.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(vertices_.size() / 4 * 6), GL_UNSIGNED_SHORT,
                   nullptr);
    vertices_.clear();
}

void WebGlRenderer::drawPicture(const std::string& path, const Quad& quad, BlendFunc blend,
                                const Node*) {
    const int id = yf_picture_texture(path.c_str());
    // Not decoded yet (drawn once it is) or not a picture the browser can read.
    if (id <= 0) return;
    push(static_cast<GLuint>(id), blend, quad);
}

// The shader multiplies texture by colour, so a single white texel lets the quad's colour through
// unchanged and no second program is needed.
void WebGlRenderer::drawSolid(const Quad& quad, BlendFunc blend, const Node*) {
    Quad q = quad;
    q.uv = Quad{}.uv;
    push(white_, blend, q);
}

// The scale is part of the key, so a resized screen gets newly drawn text while the textures of
// the old scale go unused and are evicted later.
GLuint WebGlRenderer::textTexture(const TextRun& run) {
    // Drawn at the screen's pixel scale, so text is as sharp as the display allows.
    const float scale = screenBox_.scale;
    TextKey key{run.fontPath, run.size, run.text, scale};
    auto it = text_.find(key);
    if (it == text_.end()) {
        TextPixels px = raster_.draw(run.fontPath, run.size, run.text, scale);
        // Text without pixels is stored as texture 0, so it is not rasterised again each frame;
        // drawText skips it.
        GLuint t = px.width > 0 ? makeTexture(px.width, px.height, px.rgba.data()) : 0;
        it = text_.emplace(std::move(key), TextEntry{t, frame_}).first;
    }
    it->second.lastUsed = frame_;
    return it->second.texture;
}

void WebGlRenderer::drawText(const TextRun& run, const Quad& quad, const Node*) {
    // Checked before the lookup, so a muted frame does not rasterise text it would not show.
    if (!inFrame_) return;
    if (GLuint t = textTexture(run)) push(t, BlendFunc::alpha(), quad);
}

// Redirects drawing into an off-screen texture until endLayer. The returned number is valid for
// drawLayer until the next drawn frame starts counting from 0 again; -1 means that no frame is
// open.
int WebGlRenderer::beginLayer() {
    if (!inFrame_) return -1;
    // The quads collected so far belong to the target below and must be drawn there before the
    // switch.
    flush();
    const int w = std::max(1, static_cast<int>(std::lround(visible_.width * screenBox_.scale)));
    const int h = std::max(1, static_cast<int>(std::lround(visible_.height * screenBox_.scale)));
    if (layersUsed_ < layers_.size() &&
        (layers_[layersUsed_].width != w || layers_[layersUsed_].height != h)) {
        glDeleteFramebuffers(1, &layers_[layersUsed_].framebuffer);
        glDeleteTextures(1, &layers_[layersUsed_].texture);
        layers_.erase(layers_.begin() + static_cast<std::ptrdiff_t>(layersUsed_));
    }
    if (layersUsed_ == layers_.size()) {
        Layer l{0, makeTexture(w, h, nullptr), w, h};
        glGenFramebuffers(1, &l.framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, l.framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, l.texture, 0);
        layers_.push_back(l);
    }
    const int id = static_cast<int>(layersUsed_++);
    const Layer& l = layers_[static_cast<std::size_t>(id)];
    kit::Letterbox box = kit::Letterbox::fit(visible_, origin_, w, h);
    targets_.push_back(Target{l.framebuffer, w, h, box});
    bind(targets_.back());
    // Layers start fully transparent, so that areas nothing was drawn on do not hide what lies
    // beneath.
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    return id;
}

void WebGlRenderer::endLayer() {
    if (!inFrame_) return;
    flush();
    // The screen entry is never popped, so targets_.back() stays valid even for an endLayer
    // without a matching beginLayer.
    if (targets_.size() > 1) targets_.pop_back();
    bind(targets_.back());
}

// Only numbers handed out in this frame are accepted, so the -1 of a failed beginLayer draws
// nothing.
void WebGlRenderer::drawLayer(int layer, const Quad& quad, BlendFunc blend) {
    if (layer < 0 || static_cast<std::size_t>(layer) >= layersUsed_) return;
    // A framebuffer's first row is its bottom, a picture's its top.
    push(layers_[static_cast<std::size_t>(layer)].texture, blend, quad, true);
}

void WebGlRenderer::endFrame() {
    if (!inFrame_) return;
    flush();
    // Layers still open are dropped here, after their quads were flushed into them, and the screen
    // is bound again.
    if (targets_.size() > 1) {
        targets_.resize(1);
        bind(targets_.back());
    }
    inFrame_ = false;
    // Runs after the flush, so no waiting quad can refer to a texture that is deleted.
    if (frame_ % 60 == 0) evictText();
}

void WebGlRenderer::evictText() {
    for (auto it = text_.begin(); it != text_.end();) {
        // Text last used in frame 100 survives the check in frame 180, at age 80, and goes in
        // frame 240, at age 140.
        if (frame_ - it->second.lastUsed > kTextMaxAge) {
            // GL ignores the name 0, so entries without pixels need no special case.
            glDeleteTextures(1, &it->second.texture);
            it = text_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace sleigh::web::detail

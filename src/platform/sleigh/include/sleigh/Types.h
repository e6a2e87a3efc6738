#pragma once
/// Plain value types shared by the whole engine: points, sizes, rectangles, colours, transforms.

#include <cstdint>

namespace sleigh {

/// A point or a vector in points. World coordinates have their origin at the bottom left.
struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vec2&) const = default;
};

struct Size {
    float width = 0.0f;
    float height = 0.0f;
    constexpr bool operator==(const Size&) const = default;
};

/// An axis-aligned rectangle: origin is the bottom-left corner.
struct Rect {
    Vec2 origin;
    Size size;
    float minX() const { return origin.x; }
    float minY() const { return origin.y; }
    float maxX() const { return origin.x + size.width; }
    float maxY() const { return origin.y + size.height; }
    /// True when p lies inside the rectangle or on its edge.
    bool containsPoint(Vec2 p) const {
        return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
    }
    bool operator==(const Rect&) const = default;
};

/// An 8-bit RGB colour (a node's tint).
struct Color3B {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    constexpr bool operator==(const Color3B&) const = default;
    static constexpr Color3B white() { return {255, 255, 255}; }
    static constexpr Color3B yellow() { return {255, 255, 0}; }
    static constexpr Color3B red() { return {255, 0, 0}; }
    static constexpr Color3B black() { return {0, 0, 0}; }
};

/// An 8-bit RGBA colour, as the renderer receives it.
struct Color4B {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;
    constexpr bool operator==(const Color4B&) const = default;
};

/// A floating RGBA colour in 0..1 (particles).
struct Color4F {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
};

/// A 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// this after `inner`: (this * inner)(p) == this(inner(p)).
    Affine operator*(const Affine& in) const {
        return {a * in.a + c * in.b, b * in.a + d * in.b,        a * in.c + c * in.d,
                b * in.c + d * in.d, a * in.tx + c * in.ty + tx, b * in.tx + d * in.ty + ty};
    }
    Affine inverse() const {
        float det = a * d - b * c;
        if (det == 0.0f) return {};
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
};

/// Blend factors of a draw, the usual numeric constants (0 zero, 1 one, 0x302 src alpha,
/// 0x303 one minus src alpha, 0x300 src colour, 0x301 one minus src colour, ...).
struct BlendFunc {
    unsigned src = 0x0302;
    unsigned dst = 0x0303;
    bool operator==(const BlendFunc&) const = default;
    static constexpr BlendFunc alpha() { return {0x0302, 0x0303}; }
    static constexpr BlendFunc premultiplied() { return {1, 0x0303}; }
    static constexpr BlendFunc additive() { return {0x0302, 1}; }
    bool isAdditive() const { return dst == 1; }
};

} // namespace sleigh

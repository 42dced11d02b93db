// Value types of the scene graph: points, sizes, rectangles, colours and 2D affine transforms.
#pragma once

#include <cmath>
#include <cstdint>

namespace engine {

// Times within this of a boundary count as having reached it, so that frame times that add up
// to a duration only up to rounding still finish it in the same frame.
inline constexpr double kTimeEpsilon = 1e-9;

struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr bool operator==(const Vec2&) const = default;
};

struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(const Size&) const = default;
};

struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}

    float getMinX() const { return origin.x; }
    float getMinY() const { return origin.y; }
    float getMaxX() const { return origin.x + size.width; }
    float getMaxY() const { return origin.y + size.height; }
    float getMidX() const { return origin.x + size.width / 2; }
    float getMidY() const { return origin.y + size.height / 2; }
    // Edges included.
    bool containsPoint(Vec2 p) const {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    constexpr bool operator==(const Rect&) const = default;
};

struct Color3B {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    constexpr bool operator==(const Color3B&) const = default;
};

struct Color4B {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    uint8_t a = 255;
    constexpr bool operator==(const Color4B&) const = default;
};

// x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct AffineTransform {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Vec2 apply(Vec2 p) const {
        return {static_cast<float>(a * p.x + c * p.y + tx),
                static_cast<float>(b * p.x + d * p.y + ty)};
    }
    // `first`, then `then`.
    static AffineTransform concat(const AffineTransform& first, const AffineTransform& then) {
        return {then.a * first.a + then.c * first.b,
                then.b * first.a + then.d * first.b,
                then.a * first.c + then.c * first.d,
                then.b * first.c + then.d * first.d,
                then.a * first.tx + then.c * first.ty + then.tx,
                then.b * first.tx + then.d * first.ty + then.ty};
    }
    // A degenerate transform (a zero scale) inverts to the identity's opposite: every point
    // maps far away, so nothing hits it.
    AffineTransform inverted() const {
        double det = a * d - b * c;
        if (std::abs(det) < 1e-12) return {0, 0, 0, 0, 1e30, 1e30};
        double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
};

}  // namespace engine

/*
 * Value types for placing things in 2D: vectors, a colour, a rectangle and an affine transform.
 * Affine does the real work: trs builds one from a translation, degrees and a scale, operator*
 * chains them, and inverse leads a point back to where it came from.
 */
#pragma once

#include <cmath>

namespace lg {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr bool operator==(const Vec3&) const = default;
    constexpr Vec2 xy() const { return {x, y}; }
    float length() const { return std::sqrt(x * x + y * y + z * z); }
};

// RGBA, each channel 0..1 (alpha may leave that range; drawing clamps it).
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color white() { return {1, 1, 1, 1}; }
    // White with zero alpha, so fading towards it from white changes only the alpha.
    static constexpr Color clear() { return {1, 1, 1, 0}; }
};

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

// 2D affine transform: | a c tx |
//                      | b d ty |
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // Scales first, then rotates, then translates. With 90 degrees and scale (2, 1), the point (1,
    // 0) becomes (2, 0), turns to (0, 2) and then moves by t.
    static Affine trs(Vec2 t, float rotationDeg, Vec2 s) {
        float cs = std::cos(rotationDeg * kDegToRad), sn = std::sin(rotationDeg * kDegToRad);
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
    }
    // The right-hand transform acts first, so a parent's matrix goes on the left of its child's.
    Affine operator*(const Affine& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Leaves out tx and ty, since an offset or direction has no position.
    Vec2 applyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Affine inverse() const {
        float det = a * d - b * c;
        // A zero scale ends up here; the all-zero result sends every point to (0, 0).
        if (det == 0) return {0, 0, 0, 0, 0, 0};
        float id = 1.0f / det;
        Affine r{d * id, -b * id, -c * id, a * id, 0, 0};
        // The offset is undone in the inverted axes: for scale 2 and tx 6, r.a is 0.5 and r.tx is
        // -3, so 8 maps back to 1.
        r.tx = -(r.a * tx + r.c * ty);
        r.ty = -(r.b * tx + r.d * ty);
        return r;
    }
};

struct Rect {
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    // Points on an edge count as inside.
    bool contains(Vec2 p) const { return p.x >= minX && p.x <= maxX && p.y >= minY && p.y <= maxY; }
    float width() const { return maxX - minX; }
    float height() const { return maxY - minY; }
};

} // namespace lg

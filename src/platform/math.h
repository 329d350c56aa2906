#pragma once
#include <cmath>
#include <cstddef>
#include <cstring>
#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace vantor {

struct Vec3 {
    float x = 0, y = 0, z = 0;
    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend bool operator==(Vec3 a, Vec3 b) {
#if defined(__SSE__)
        // The three lanes in one compare, which treats NaN and signed zeros as the scalar one
        // does; components set their scale every frame and compare it first.
        __m128 unequal = _mm_cmpneq_ps(_mm_setr_ps(a.x, a.y, a.z, 0.f), _mm_setr_ps(b.x, b.y, b.z, 0.f));
        return _mm_movemask_ps(unequal) == 0;
#else
        return a.x == b.x && a.y == b.y && a.z == b.z;
#endif
    }
};

// As `a == Vec3 at xyz`, where xyz is followed by at least four more readable bytes, so that
// the three floats load at once; the fourth is read and ignored.
inline bool equalXYZ(Vec3 a, const std::byte* xyz) {
#if defined(__SSE__)
    __m128 b;
    std::memcpy(&b, xyz, sizeof b);
    return (_mm_movemask_ps(_mm_cmpneq_ps(_mm_setr_ps(a.x, a.y, a.z, 0.f), b)) & 0b111) == 0;
#else
    Vec3 b;
    std::memcpy(&b, xyz, sizeof b);
    return a == b;
#endif
}

inline Vec3 mul(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
inline Vec3 divide(Vec3 a, Vec3 b) {
    auto safe = [](float n, float d) { return d == 0 ? 0.f : n / d; };
    return {safe(a.x, b.x), safe(a.y, b.y), safe(a.z, b.z)};
}

struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
    friend bool operator==(Quat a, Quat b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }
};

inline Quat operator*(Quat a, Quat b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}
inline Quat inverse(Quat q) {
    float n = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    if (n == 0) return {};
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}
inline Vec3 rotate(Quat q, Vec3 v) {
    Quat p{v.x, v.y, v.z, 0};
    Quat r = q * p * inverse(q);
    return {r.x, r.y, r.z};
}
// Angle about z in radians, the only rotation the 2D canvas draws.
inline float zAngle(Quat q) { return 2.f * std::atan2(q.z, q.w); }
inline Quat fromZAngle(float radians) { return {0, 0, std::sin(radians / 2), std::cos(radians / 2)}; }

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(Color p, Color q) { return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a; }
};

// A UI rectangle in canvas pixels, relative to the nearest ancestor's rectangle; y grows down.
struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
};

// How a rectangle follows its parent when the parent is wider or taller than it was written
// (the canvas on a screen longer than 16:9, or a rectangle anchored to stretch): the share of the
// parent's growth that moves the rectangle's left and right edges (min and max x) and its top and
// bottom (min and max y), as UI toolkits' min/max anchors. The default keeps the rectangle where it
// lies from the parent's centre, so a rectangle written without an anchor stays as it was on the
// 1920x1080 canvas.
struct Anchor {
    float minX = 0.5f, minY = 0.5f, maxX = 0.5f, maxY = 0.5f;
    friend bool operator==(const Anchor&, const Anchor&) = default;
};

// 2D affine map used for layout and hit testing: [a c e; b d f].
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
    static Affine translate(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static Affine scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Affine rotate(float r) { return {std::cos(r), std::sin(r), -std::sin(r), std::cos(r), 0, 0}; }
    friend Affine operator*(const Affine& m, const Affine& n) {
        return {m.a * n.a + m.c * n.b, m.b * n.a + m.d * n.b, m.a * n.c + m.c * n.d,
                m.b * n.c + m.d * n.d, m.a * n.e + m.c * n.f + m.e, m.b * n.e + m.d * n.f + m.f};
    }
    void apply(float x, float y, float& ox, float& oy) const {
        ox = a * x + c * y + e;
        oy = b * x + d * y + f;
    }
    bool invert(Affine& out) const {
        float det = a * d - b * c;
        if (det == 0) return false;
        out = {d / det, -b / det, -c / det, a / det, (c * f - d * e) / det, (b * e - a * f) / det};
        return true;
    }
};

}  // namespace vantor

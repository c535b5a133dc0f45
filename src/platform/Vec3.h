#pragma once
// Small value types shared by the whole core: 3D vectors, 2D affine transforms, colours.
#include <cmath>

namespace gf {

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  constexpr bool operator==(const Vec3&) const = default;
  float length() const { return std::sqrt(x * x + y * y + z * z); }
  static constexpr Vec3 one() { return {1, 1, 1}; }
};

// Component-wise product, for scales.
constexpr Vec3 scaleBy(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
inline Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }

struct Vec2 {
  float x = 0, y = 0;
  constexpr bool operator==(const Vec2&) const = default;
};

// RGBA colour, components 0..1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
};

// A 2D affine transform with a separate z offset: enough for a board that moves, scales
// and turns about the axis towards the viewer.
struct Affine {
  // | a c tx |
  // | b d ty |
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, tz = 0;
  float sz = 1;  // scale along z, carried for completeness

  static Affine trs(Vec3 t, float rotDeg, Vec3 s) {
    const float r = rotDeg * 3.14159265358979f / 180.f;
    const float cs = std::cos(r), sn = std::sin(r);
    Affine m;
    m.a = cs * s.x; m.b = sn * s.x;
    m.c = -sn * s.y; m.d = cs * s.y;
    m.tx = t.x; m.ty = t.y; m.tz = t.z; m.sz = s.z;
    return m;
  }
  Affine operator*(const Affine& o) const {  // this ∘ o
    Affine m;
    m.a = a * o.a + c * o.b; m.b = b * o.a + d * o.b;
    m.c = a * o.c + c * o.d; m.d = b * o.c + d * o.d;
    m.tx = a * o.tx + c * o.ty + tx; m.ty = b * o.tx + d * o.ty + ty;
    m.tz = tz + sz * o.tz; m.sz = sz * o.sz;
    return m;
  }
  Vec3 apply(Vec3 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, tz + sz * p.z}; }
  Affine inverse() const {
    Affine m;
    const float det = a * d - b * c;
    const float id = det != 0 ? 1.f / det : 0.f;
    m.a = d * id; m.b = -b * id; m.c = -c * id; m.d = a * id;
    m.tx = -(m.a * tx + m.c * ty); m.ty = -(m.b * tx + m.d * ty);
    m.sz = sz != 0 ? 1.f / sz : 0.f; m.tz = -tz * m.sz;
    return m;
  }
  float scaleX() const { return std::sqrt(a * a + b * b); }
  float scaleY() const { return std::sqrt(c * c + d * d); }
  float rotationDeg() const { return std::atan2(b, a) * 180.f / 3.14159265358979f; }
};

}  // namespace gf

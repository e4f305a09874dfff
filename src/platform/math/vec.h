/*
 * Provides small value types that are copied freely, whose operators work on each component and
 * return new values. Nothing here allocates, throws or clamps, and equality is exact, so float
 * results that differ by rounding compare unequal. A Vec2 turns into a Vec3 implicitly, while the
 * way back needs xy(). Vec2i also has an ordering and a std::hash specialisation, so it can serve
 * as a key in both ordered and unordered containers.
 */
#pragma once
// Plain value types shared by the engine and the game: 2D/3D float vectors in world units (y up),
// integer grid coordinates and RGBA colours.
#include <cmath>
#include <cstdint>
#include <functional>

namespace spire {

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  constexpr Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
  constexpr bool operator==(const Vec2&) const = default;
  float length() const { return std::sqrt(x * x + y * y); }
  constexpr float sqrLength() const { return x * x + y * y; }
  // A vector no longer than 1e-5 gives zero instead of a division by almost nothing, so callers
  // must accept a result that is not unit length. For example, (3, 4) has length 5 and gives (0.6,
  // 0.8).
  Vec2 normalized() const {
    float l = length();
    return l > 1e-5f ? Vec2{x / l, y / l} : Vec2{};
  }
  static constexpr float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
  static float distance(Vec2 a, Vec2 b) { return (a - b).length(); }
  // Multiplies per component, unlike dot: (2, 3) and (4, 5) give (8, 15) here but 23 from dot.
  static constexpr Vec2 scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
  static constexpr Vec2 zero() { return {0, 0}; }
  static constexpr Vec2 one() { return {1, 1}; }
  static constexpr Vec2 up() { return {0, 1}; }
  static constexpr Vec2 right() { return {1, 0}; }
};
constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  // Left non-explicit so that a Vec2 can be passed where a Vec3 is expected, landing on the z = 0
  // plane.
  constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}
  constexpr Vec2 xy() const { return {x, y}; }
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  constexpr Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  constexpr Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  constexpr bool operator==(const Vec3&) const = default;
  float length() const { return std::sqrt(x * x + y * y + z * z); }
  constexpr float sqrLength() const { return x * x + y * y + z * z; }
  Vec3 normalized() const {
    float l = length();
    return l > 1e-5f ? Vec3{x / l, y / l, z / l} : Vec3{};
  }
  static constexpr float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // The order of the arguments sets the sign: right() x up() gives forward(), (0, 0, 1), and
  // swapping them gives (0, 0, -1).
  static constexpr Vec3 cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float distance(Vec3 a, Vec3 b) { return (a - b).length(); }
  static constexpr Vec3 scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static constexpr Vec3 zero() { return {0, 0, 0}; }
  static constexpr Vec3 one() { return {1, 1, 1}; }
  static constexpr Vec3 up() { return {0, 1, 0}; }
  static constexpr Vec3 right() { return {1, 0, 0}; }
  static constexpr Vec3 forward() { return {0, 0, 1}; }
};
constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }

struct Vec2i {
  int32_t x = 0, y = 0;
  constexpr Vec2i() = default;
  constexpr Vec2i(int32_t x_, int32_t y_) : x(x_), y(y_) {}
  constexpr Vec2i operator+(Vec2i o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2i operator-(Vec2i o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2i& operator+=(Vec2i o) { x += o.x; y += o.y; return *this; }
  constexpr bool operator==(const Vec2i&) const = default;
  // Orders by x first and by y only on a tie, so (1, 9) comes before (2, 0).
  constexpr auto operator<=>(const Vec2i&) const = default;
};

// Defaults to opaque white. The arithmetic treats alpha like the other channels and may leave the
// 0 to 1 range: white() * 0.5f is also half transparent, and white() + white() has 2 in each
// channel.
struct Rgba {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Rgba() = default;
  constexpr Rgba(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Rgba&) const = default;
  constexpr Rgba operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  constexpr Rgba operator+(Rgba o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  constexpr Rgba operator-(Rgba o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
  static constexpr Rgba white() { return {1, 1, 1, 1}; }
  static constexpr Rgba black() { return {0, 0, 0, 1}; }
  static constexpr Rgba clear() { return {0, 0, 0, 0}; }
};

}  // namespace spire

template <>
struct std::hash<spire::Vec2i> {
  // Packs x into the high 32 bits and y into the low ones, so distinct coordinates give distinct
  // 64-bit keys. The casts through uint32_t stop a negative y from sign-extending over x: (0, -1)
  // becomes 0x00000000FFFFFFFF.
  size_t operator()(const spire::Vec2i& v) const noexcept {
    return std::hash<uint64_t>()((uint64_t(uint32_t(v.x)) << 32) | uint32_t(v.y));
  }
};

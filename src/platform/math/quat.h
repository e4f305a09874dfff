#pragma once
// Unit quaternions for rotations. Euler angles are in degrees and applied z first, then x, then y
// (so a 2D rotation is a pure z angle), the usual order for a y-up game world.
#include "platform/math/vec.h"

namespace spire {

struct Quat {
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quat() = default;
  constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static constexpr Quat identity() { return {0, 0, 0, 1}; }
  static Quat euler(float xDeg, float yDeg, float zDeg);
  static Quat euler(Vec3 deg) { return euler(deg.x, deg.y, deg.z); }
  static Quat angleAxis(float deg, Vec3 axis);
  static Quat fromToRotation(Vec3 from, Vec3 to);
  // A rotation whose forward (+z) looks along `forward` with `up` as close to up as possible.
  static Quat lookRotation(Vec3 forward, Vec3 up = Vec3::up());
  static Quat slerp(Quat a, Quat b, float t);
  // Normalised linear interpolation, the shorter way round.
  static Quat lerp(Quat a, Quat b, float t);
  static Quat rotateTowards(Quat from, Quat to, float maxDeg);
  static float angle(Quat a, Quat b);  // degrees between two rotations
  static float dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

  // Euler degrees in [0, 360) for each axis.
  Vec3 eulerAngles() const;
  Quat inverse() const { return {-x, -y, -z, w}; }
  Quat normalized() const;
  Quat operator*(Quat o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
            w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
  }
  Vec3 operator*(Vec3 v) const;
  bool operator==(const Quat&) const = default;
};

}  // namespace spire

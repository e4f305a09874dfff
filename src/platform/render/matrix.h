#pragma once
// 4x4 float matrices, column-major like GL (m[col * 4 + row]), acting on column vectors.
#include "platform/math/quat.h"
#include "platform/math/vec.h"

namespace spire {

struct Vec4 {
  float x = 0, y = 0, z = 0, w = 0;
  constexpr Vec4() = default;
  constexpr Vec4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  constexpr Vec4(Vec3 v, float w_) : x(v.x), y(v.y), z(v.z), w(w_) {}
  constexpr Vec3 xyz() const { return {x, y, z}; }
  constexpr bool operator==(const Vec4&) const = default;
};

struct Matrix4x4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static Matrix4x4 identity() { return {}; }
  static Matrix4x4 translate(Vec3 t);
  static Matrix4x4 scale(Vec3 s);
  static Matrix4x4 rotate(Quat q);
  static Matrix4x4 trs(Vec3 t, Quat r, Vec3 s);
  // Maps camera space (x right, y up, z forward = depth) to GL clip space.
  static Matrix4x4 ortho(float halfWidth, float halfHeight, float near, float far);
  static Matrix4x4 perspective(float fovYDeg, float aspect, float near, float far);

  float& at(int row, int col) { return m[col * 4 + row]; }
  float at(int row, int col) const { return m[col * 4 + row]; }
  Matrix4x4 operator*(const Matrix4x4& o) const;
  Vec4 operator*(Vec4 v) const;
  Vec3 multiplyPoint(Vec3 p) const;  // with the perspective divide
  Vec3 multiplyPoint3x4(Vec3 p) const;
  Vec3 multiplyVector(Vec3 v) const;
  Matrix4x4 inverse() const;
  Matrix4x4 transposed() const;
};

}  // namespace spire

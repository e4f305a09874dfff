/*
 * Builds and combines the transforms that place objects and project them to clip space. The
 * factories start from the identity held by a default Matrix4x4, directly or through rotate(), and
 * overwrite just the entries that differ. Vectors are columns, so products apply from right to
 * left. The point and vector helpers differ in the w they feed in and in whether they divide by
 * the w that comes out. Results are returned as new values and no state is shared.
 */
#include "platform/render/matrix.h"

#include <cmath>

#include "platform/math/mathf.h"

namespace spire {

Matrix4x4 Matrix4x4::translate(Vec3 t) {
  Matrix4x4 r;
  r.at(0, 3) = t.x;
  r.at(1, 3) = t.y;
  r.at(2, 3) = t.z;
  return r;
}

Matrix4x4 Matrix4x4::scale(Vec3 s) {
  Matrix4x4 r;
  r.at(0, 0) = s.x;
  r.at(1, 1) = s.y;
  r.at(2, 2) = s.z;
  return r;
}

// The columns of a rotation matrix are the images of the x, y and z axes, so turning each unit
// axis by q yields them directly.
Matrix4x4 Matrix4x4::rotate(Quat q) {
  Matrix4x4 r;
  Vec3 c0 = q * Vec3{1, 0, 0}, c1 = q * Vec3{0, 1, 0}, c2 = q * Vec3{0, 0, 1};
  r.at(0, 0) = c0.x; r.at(1, 0) = c0.y; r.at(2, 0) = c0.z;
  r.at(0, 1) = c1.x; r.at(1, 1) = c1.y; r.at(2, 1) = c1.z;
  r.at(0, 2) = c2.x; r.at(1, 2) = c2.y; r.at(2, 2) = c2.z;
  return r;
}

// Equals translate(t) * rotate(q) * scale(s) without the two full products: scaling acts first, so
// it multiplies whole columns of the rotation. With no rotation, s.x = 2 and t.x = 5, a point at x
// = 1 lands at 2 + 5 = 7.
Matrix4x4 Matrix4x4::trs(Vec3 t, Quat q, Vec3 s) {
  Matrix4x4 r = rotate(q);
  for (int row = 0; row < 3; ++row) {
    r.at(row, 0) *= s.x;
    r.at(row, 1) *= s.y;
    r.at(row, 2) *= s.z;
  }
  r.at(0, 3) = t.x;
  r.at(1, 3) = t.y;
  r.at(2, 3) = t.z;
  return r;
}

// Depth n maps to -1 and f to 1: with n = 1 and f = 3, row 2 works out as z - 2. w stays 1, so
// size does not shrink with depth. hw, hh and f - n must not be zero.
Matrix4x4 Matrix4x4::ortho(float hw, float hh, float n, float f) {
  Matrix4x4 r;
  r.at(0, 0) = 1 / hw;
  r.at(1, 1) = 1 / hh;
  r.at(2, 2) = 2 / (f - n);
  r.at(2, 3) = -(f + n) / (f - n);
  return r;
}

Matrix4x4 Matrix4x4::perspective(float fov, float aspect, float n, float f) {
  Matrix4x4 r;
  // fov is the full vertical angle, so half of it goes into the tangent; 90 degrees gives t = 1.
  float t = 1.0f / std::tan(fov * mathf::kDeg2Rad * 0.5f);
  r.at(0, 0) = t / aspect;
  r.at(1, 1) = t;
  r.at(2, 2) = (f + n) / (f - n);
  r.at(2, 3) = -2 * f * n / (f - n);
  // Puts view depth into w, and clearing (3, 3) removes the identity's 1, so the later divide by w
  // shrinks distant things. With n = 1 and f = 3, z = 1 gives (2 - 3) / 1 = -1 and z = 3 gives (6
  // - 3) / 3 = 1.
  r.at(3, 2) = 1;
  r.at(3, 3) = 0;
  return r;
}

// (a * b) * v equals a * (b * v), so the right-hand matrix acts first.
Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
  Matrix4x4 r;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += at(row, k) * o.at(k, c);
      r.at(row, c) = s;
    }
  return r;
}

Vec4 Matrix4x4::operator*(Vec4 v) const {
  return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z + at(0, 3) * v.w,
          at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z + at(1, 3) * v.w,
          at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z + at(2, 3) * v.w,
          at(3, 0) * v.x + at(3, 1) * v.y + at(3, 2) * v.z + at(3, 3) * v.w};
}

Vec3 Matrix4x4::multiplyPoint(Vec3 p) const {
  Vec4 r = *this * Vec4(p, 1);
  // A zero w has no finite point to divide down to, so the coordinates are returned undivided.
  float w = r.w != 0 ? r.w : 1;
  return {r.x / w, r.y / w, r.z / w};
}

// Without the divide this agrees with multiplyPoint() when the bottom row is 0, 0, 0, 1, as trs()
// and ortho() leave it, but not for perspective().
Vec3 Matrix4x4::multiplyPoint3x4(Vec3 p) const { return (*this * Vec4(p, 1)).xyz(); }
// w = 0 cancels the translation column, so directions are turned and scaled but not moved.
Vec3 Matrix4x4::multiplyVector(Vec3 v) const { return (*this * Vec4(v, 0)).xyz(); }

Matrix4x4 Matrix4x4::transposed() const {
  Matrix4x4 r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) r.at(i, j) = at(j, i);
  return r;
}

Matrix4x4 Matrix4x4::inverse() const {
  // Cofactor expansion (as in the MESA GLU implementation).
  const float* a = m;
  float inv[16];
  // The inverse of a transpose is the transpose of the inverse, so these index formulas hold for
  // column-major and row-major storage alike.
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] + a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] + a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] - a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
  // Reuses four cofactors computed above. For scale(2, 2, 2), inv[0] is 4 and det is 2 * 4 = 8, so
  // the first entry becomes 4 / 8 = 0.5.
  float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  Matrix4x4 r;
  if (det == 0) return r;  // singular: identity rather than NaNs
  for (int i = 0; i < 16; ++i) r.m[i] = inv[i] / det;
  return r;
}

}  // namespace spire

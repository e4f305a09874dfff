/*
 * Builds rotations from angles, axes and directions, blends them, and turns them back into angles.
 * Callers pass and receive degrees; the quaternions hold sines and cosines of half angles. A
 * quaternion and its negation are the same rotation, so the blending and measuring code has to
 * allow for either sign. rotateTowards measures with angle and moves with slerp, which hands
 * nearly equal inputs to lerp.
 */
#include "platform/math/quat.h"

#include <algorithm>
#include <cmath>

#include "platform/math/mathf.h"

namespace spire {

using mathf::kDeg2Rad;
using mathf::kRad2Deg;

Quat Quat::euler(float xDeg, float yDeg, float zDeg) {
  // q = qy * qx * qz: z applied first, then x, then y.
  Quat qx = angleAxis(xDeg, {1, 0, 0});
  Quat qy = angleAxis(yDeg, {0, 1, 0});
  Quat qz = angleAxis(zDeg, {0, 0, 1});
  return qy * qx * qz;
}

Quat Quat::angleAxis(float deg, Vec3 axis) {
  Vec3 n = axis.normalized();
  float h = deg * kDeg2Rad * 0.5f;
  float s = std::sin(h);
  return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quat Quat::normalized() const {
  float l = std::sqrt(x * x + y * y + z * z + w * w);
  if (l < 1e-12f) return identity();
  return {x / l, y / l, z / l, w / l};
}

// Holds only for a unit quaternion. A quarter turn about z takes (1, 0, 0) to (0, 1, 0): t * w
// adds (0, 1, 0) and the last cross product removes the x part.
Vec3 Quat::operator*(Vec3 v) const {
  Vec3 u{x, y, z};
  Vec3 t = Vec3::cross(u, v) * 2.0f;
  return v + t * w + Vec3::cross(u, t);
}

Quat Quat::fromToRotation(Vec3 from, Vec3 to) {
  Vec3 a = from.normalized(), b = to.normalized();
  float d = Vec3::dot(a, b);
  if (d >= 1.0f - 1e-6f) return identity();
  // Opposite directions have a zero cross product, so any perpendicular axis serves; y replaces x
  // when a lies along x.
  if (d <= -1.0f + 1e-6f) {
    Vec3 axis = Vec3::cross({1, 0, 0}, a);
    if (axis.sqrLength() < 1e-6f) axis = Vec3::cross({0, 1, 0}, a);
    return angleAxis(180.0f, axis);
  }
  Vec3 c = Vec3::cross(a, b);
  // Cross product and 1 + d are the half-angle sine and cosine, both scaled by twice that cosine,
  // which normalizing removes.
  return Quat{c.x, c.y, c.z, 1.0f + d}.normalized();
}

Quat Quat::lookRotation(Vec3 forward, Vec3 up) {
  Vec3 f = forward.normalized();
  if (f.sqrLength() < 1e-12f) return identity();
  Vec3 r = Vec3::cross(up, f).normalized();
  // With up parallel to forward there is no sideways axis, so up is ignored.
  if (r.sqrLength() < 1e-12f) return fromToRotation({0, 0, 1}, f);
  Vec3 u = Vec3::cross(f, r);
  // Rotation matrix columns r, u, f -> quaternion.
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  float tr = m00 + m11 + m22;
  Quat q;
  // Each branch divides by a component that is not small: a positive trace keeps s above 2,
  // otherwise the largest diagonal entry chooses.
  if (tr > 0) {
    float s = std::sqrt(tr + 1.0f) * 2;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.normalized();
}

Quat Quat::slerp(Quat a, Quat b, float t) {
  t = mathf::clamp01(t);
  float d = dot(a, b);
  // Flipping b's sign takes the shorter arc.
  if (d < 0) { b = {-b.x, -b.y, -b.z, -b.w}; d = -d; }
  // Close to d = 1, sin(th) nears zero and the weights below would lose precision.
  if (d > 0.9995f) return lerp(a, b, t);
  float th = std::acos(std::min(d, 1.0f));
  float s = std::sin(th);
  float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
  return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
      .normalized();
}

Quat Quat::lerp(Quat a, Quat b, float t) {
  t = mathf::clamp01(t);
  if (dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
  return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
              a.w + (b.w - a.w) * t}
      .normalized();
}

float Quat::angle(Quat a, Quat b) {
  float d = std::min(std::fabs(dot(a, b)), 1.0f);
  // The dot product is the cosine of half the angle. Differences under about 0.16 degrees read as
  // 0, which makes rotateTowards finish exactly on its target.
  return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * kRad2Deg;
}

Quat Quat::rotateTowards(Quat from, Quat to, float maxDeg) {
  float a = angle(from, to);
  if (a == 0.0f) return to;
  // With 90 degrees to go and maxDeg 30, t is 1/3.
  return slerp(from, to, std::min(1.0f, maxDeg / a));
}

Vec3 Quat::eulerAngles() const {
  // Inverse of q = qy * qx * qz.
  Quat q = normalized();
  float sinX = 2.0f * (q.w * q.x - q.y * q.z);
  float ex, ey, ez;
  // Within about 0.26 degrees of straight up or down, y and z turn about the same line, so y takes
  // the whole turn and z is 0.
  if (std::fabs(sinX) >= 0.99999f) {
    ex = std::copysign(90.0f, sinX);
    ey = std::atan2(2.0f * (q.w * q.y - q.x * q.z), 1.0f - 2.0f * (q.y * q.y + q.z * q.z)) * kRad2Deg;
    ez = 0;
  } else {
    ex = std::asin(sinX) * kRad2Deg;
    ey = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y)) * kRad2Deg;
    ez = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z)) * kRad2Deg;
  }
  // Maps -90 to 270, and sends values just under 360 to 0 so that rounding below zero does not
  // show as a full turn.
  auto wrap = [](float d) {
    d = std::fmod(d, 360.0f);
    if (d < 0) d += 360.0f;
    if (d >= 359.9999f) d = 0;
    return d;
  };
  return {wrap(ex), wrap(ey), wrap(ez)};
}

}  // namespace spire

/*
 * Converts scene transforms to the flat forms physics uses: a full affine map with scale for
 * colliders, a rigid position and angle for bodies.
 */
#include "platform/physics/internal.h"

#include <cmath>

#include "platform/core/scene_object.h"

namespace spire::physics_detail {

void TransformWatch::capture(const SceneObject& o, ParentMemo& memo) {
  parent = o.parent();
  parentVersion = memo.versionOf(parent);
  local = localOf(o.transform());
}

geom::Affine2 worldAffine(const Transform& t) {
  Vec3 p = t.position();
  Quat q = t.rotation();
  Vec3 s = t.lossyScale();
  // Rotated in 3D, then only x and y are kept, so tilting about y by 60 degrees halves the width.
  Vec3 ax = q * Vec3(s.x, 0, 0);
  Vec3 ay = q * Vec3(0, s.y, 0);
  geom::Affine2 m;
  m.a = ax.x;
  m.b = ay.x;
  m.c = ax.y;
  m.d = ay.y;
  m.tx = p.x;
  m.ty = p.y;
  return m;
}

void bodyPose(const Transform& t, Vec2& pos, float& angle) {
  Vec3 p = t.position();
  Vec3 r = t.rotation() * Vec3(1, 0, 0);
  pos = {p.x, p.y};
  angle = (r.x == 0 && r.y == 0) ? 0.0f : std::atan2(r.y, r.x);
}

geom::Affine2 bodyFrame(const Transform& t) {
  Vec2 p;
  float a;
  bodyPose(t, p, a);
  return geom::Affine2::rigid(p, a);
}

float wrapAngle(float a) {
  constexpr float twoPi = 2.0f * b2_pi;
  // fmod keeps the sign and stays within one turn, so one correction suffices: 1.5 pi becomes -0.5
  // pi, and -pi becomes pi.
  a = std::fmod(a, twoPi);
  if (a <= -b2_pi) a += twoPi;
  if (a > b2_pi) a -= twoPi;
  return a;
}

b2BodyType toBox2d(BodyType2D t) {
  switch (t) {
    case BodyType2D::Dynamic: return b2_dynamicBody;
    case BodyType2D::Kinematic: return b2_kinematicBody;
    case BodyType2D::Static: return b2_staticBody;
  }
  return b2_dynamicBody;
}

}  // namespace spire::physics_detail

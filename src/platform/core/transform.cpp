/*
 * Derives world placement from local values by recursing up the parent chain on every call, with
 * nothing cached. World setters go the other way: they convert the wanted value into the parent's
 * space and store it through the local setters, which call touch() to bump the version and notify
 * the owner. Without a parent, local and world values coincide.
 */
#include "platform/core/transform.h"

#include "platform/core/scene_object.h"

namespace spire {

Transform* Transform::parent() const {
  SceneObject* p = owner_.parent();
  return p ? &p->transform() : nullptr;
}

void Transform::touch() {
  ++localVersion_;
  owner_.noteTransformChange();
}

// Sums the counters up the chain, so an ancestor's move shows here without visiting its children:
// own 3 plus parent 2 gives 5.
uint64_t Transform::version() const {
  uint64_t v = localVersion_;
  for (Transform* p = parent(); p; p = p->parent()) v += p->localVersion_;
  return v;
}

Vec3 Transform::position() const {
  Transform* p = parent();
  return p ? p->transformPoint(localPosition_) : localPosition_;
}

Quat Transform::rotation() const {
  Transform* p = parent();
  return p ? p->rotation() * localRotation_ : localRotation_;
}

Vec3 Transform::lossyScale() const {
  Transform* p = parent();
  return p ? Vec3::scale(p->lossyScale(), localScale_) : localScale_;
}

// Points and vectors go through each level's own scale, rotation and offset in turn, so a
// rotated child under a parent stretched along one axis lands where the parent's stretch puts it.
Vec3 Transform::transformPoint(Vec3 local) const {
  Vec3 p = localPosition_ + localRotation_ * Vec3::scale(localScale_, local);
  Transform* par = parent();
  return par ? par->transformPoint(p) : p;
}

Vec3 Transform::transformVector(Vec3 local) const {
  Vec3 v = localRotation_ * Vec3::scale(localScale_, local);
  Transform* par = parent();
  return par ? par->transformVector(v) : v;
}

namespace {
// An axis with zero scale yields 0 instead of infinity or NaN.
Vec3 safeDivide(Vec3 v, Vec3 s) {
  return {s.x != 0 ? v.x / s.x : 0.0f, s.y != 0 ? v.y / s.y : 0.0f, s.z != 0 ? v.z / s.z : 0.0f};
}
}  // namespace

// Undoes transformPoint in reverse, ancestors first. With offset 1 and scale 2, local 3 maps to 7,
// and (7 - 1) / 2 returns 3.
Vec3 Transform::inverseTransformPoint(Vec3 world) const {
  Transform* par = parent();
  Vec3 p = par ? par->inverseTransformPoint(world) : world;
  return safeDivide(localRotation_.inverse() * (p - localPosition_), localScale_);
}

Vec3 Transform::inverseTransformVector(Vec3 world) const {
  Transform* par = parent();
  Vec3 v = par ? par->inverseTransformVector(world) : world;
  return safeDivide(localRotation_.inverse() * v, localScale_);
}

void Transform::setPosition(Vec3 p) {
  Transform* par = parent();
  setLocalPosition(par ? par->inverseTransformPoint(p) : p);
}

void Transform::setRotation(Quat q) {
  Transform* par = parent();
  setLocalRotation(par ? (par->rotation().inverse() * q).normalized() : q);
}

// Multiplying on the right turns about the object's own axes; rotateAround multiplies on the left,
// for a world axis.
void Transform::rotate(Vec3 eulerDeg) { setLocalRotation((localRotation_ * Quat::euler(eulerDeg)).normalized()); }

void Transform::rotateAround(Vec3 point, Vec3 axis, float deg) {
  Quat q = Quat::angleAxis(deg, axis);
  Vec3 pos = position();
  setPosition(point + q * (pos - point));
  setRotation((q * rotation()).normalized());
}

void Transform::lookAt(Vec3 target, Vec3 up) {
  Vec3 dir = target - position();
  // Within about 1e-6 units there is no usable direction, so the rotation stays.
  if (dir.sqrLength() < 1e-12f) return;
  setRotation(Quat::lookRotation(dir, up));
}

}  // namespace spire

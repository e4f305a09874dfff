#pragma once
// The placement part of a scene object: local position, rotation and scale relative to the
// parent, with world values derived on demand.
#include "platform/math/quat.h"
#include "platform/math/vec.h"

namespace spire {

class SceneObject;

class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(owner) {}

  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void setLocalPosition(Vec3 p) { localPosition_ = p; touch(); }
  void setLocalRotation(Quat q) { localRotation_ = q; touch(); }
  void setLocalEulerAngles(Vec3 deg) { setLocalRotation(Quat::euler(deg)); }
  void setLocalScale(Vec3 s) { localScale_ = s; touch(); }

  Vec3 position() const;
  Quat rotation() const;
  Vec3 eulerAngles() const { return rotation().eulerAngles(); }
  // The overall scale, ignoring any skew from rotated parents.
  Vec3 lossyScale() const;
  void setPosition(Vec3 p);
  void setRotation(Quat q);
  void setEulerAngles(Vec3 deg) { setRotation(Quat::euler(deg)); }
  void setPositionAndRotation(Vec3 p, Quat q) { setPosition(p); setRotation(q); }

  Vec3 right() const { return rotation() * Vec3::right(); }
  Vec3 up() const { return rotation() * Vec3::up(); }
  Vec3 forward() const { return rotation() * Vec3::forward(); }

  Vec3 transformPoint(Vec3 local) const;
  Vec3 inverseTransformPoint(Vec3 world) const;
  Vec3 transformDirection(Vec3 local) const { return rotation() * local; }
  Vec3 inverseTransformDirection(Vec3 world) const { return rotation().inverse() * world; }
  Vec3 transformVector(Vec3 local) const;  // with scale, without translation
  Vec3 inverseTransformVector(Vec3 world) const;

  void translate(Vec3 delta) { setPosition(position() + delta); }  // in world space
  void rotate(Vec3 eulerDeg);                                      // about the own axes
  void rotateAround(Vec3 point, Vec3 axis, float deg);
  void lookAt(Vec3 target, Vec3 up = Vec3::up());

  Transform* parent() const;
  SceneObject& object() const { return owner_; }
  // Counts every change to this transform or an ancestor's since creation; systems that mirror
  // transforms (physics) compare it to notice moves.
  uint64_t version() const;

  // Drawn this far from where it is, for this frame's pictures only (a body drawn between its
  // last two physics steps). Renderers add the offsets of the object and its ancestors; nothing
  // else reads it, so the simulation never sees it.
  Vec3 renderOffset() const { return renderOffset_; }
  void setRenderOffset(Vec3 o) { renderOffset_ = o; }

 private:
  void touch();
  SceneObject& owner_;
  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_{1, 1, 1};
  uint64_t localVersion_ = 0;
  Vec3 renderOffset_{};
  friend class SceneObject;
};

}  // namespace spire

#pragma once
// Notices any change to an object's placement between physics steps.
#include <cstdint>
#include <cstring>

#include "platform/core/scene_object.h"
#include "platform/math/quat.h"
#include "platform/math/vec.h"

namespace spire::physics_detail {

// Notices any change to an object's placement: its own local values are compared directly and
// its ancestors through the parent's version, which neighbours under one parent (the tiles of a
// map) share through `ParentMemo`. Cheaper than a version walk per collider every step.
struct ParentMemo {
  const SceneObject* parent = nullptr;
  uint64_t version = 0;
  bool valid = false;
  uint64_t versionOf(const SceneObject* p) {
    if (!p) return 0;
    if (!valid || p != parent) {
      parent = p;
      version = p->transform().version();
      valid = true;
    }
    return version;
  }
};
struct TransformWatch {
  struct Local {
    Vec3 position;
    Quat rotation;
    Vec3 scale;
  };
  const SceneObject* parent = nullptr;
  uint64_t parentVersion = ~0ull;
  Local local;
  static Local localOf(const Transform& t) { return {t.localPosition(), t.localRotation(), t.localScale()}; }
  // Bitwise: the hot path of every step over every static collider, so no float branches.
  bool changed(const SceneObject& o, ParentMemo& memo) const {
    Local now = localOf(o.transform());
    return o.parent() != parent || std::memcmp(&now, &local, sizeof(Local)) != 0 ||
           (parent && memo.versionOf(parent) != parentVersion);
  }
  void capture(const SceneObject& o, ParentMemo& memo);
};

}  // namespace spire::physics_detail

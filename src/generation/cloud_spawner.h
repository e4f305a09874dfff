#pragma once
// Scatters clouds in a ring around the spawner once, before its first frame: amountBig copies at
// full size and amountSmall at half size pushed further up or down, each turned to face the
// spawner's vertical axis. They are never updated afterwards.
#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/vec.h"

namespace spire {

class cloudSpawner : public Behaviour<cloudSpawner> {
 public:
  int32_t amountBig = 100;
  int32_t amountSmall = 0;
  Vec2 spawnRadius{10, 20};  // (inner, outer), in the spawner's local units
  float height = 10;         // clouds lie within +- height / 2
  Ref<SceneObject> cloudTemplate;

  void start() override;
  SceneObject* spawnCloud();
  // Destroys every child of parent at once, the last first.
  static void destroyChildren(SceneObject& parent);
};

}  // namespace spire

#pragma once
// The collapse of a completed location's tower, played on every visit to the map: the full
// tower is hidden, dust rises from 1 s, the rubble clears piece by piece, the people around it
// thin out, the (ruined) tower shows again from 3 s, and at 12 s this object goes. A tap before
// 8 s jumps ahead to 8 s with a burst of dust and chooses the location. Runs every physics step.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/vec.h"

namespace spire {

class ParticleSystem;
class SceneObject;
struct PointerEvent;

class worldMapTowerBroken : public Behaviour<worldMapTowerBroken> {
 public:
  std::vector<Ref<SceneObject>> rubble;
  Ref<ParticleSystem> people, dust;
  Vec2 peopleTransition{6, 11};
  Vec2 dustTransition{2, 9};
  Vec2 rubbleTransition{4, 10};
  float towerAppears = 3;
  float dustAppears = 1;
  float timer = 0;
  Ref<SceneObject> tower;  // the full tower
  float peopleOriginal = 1, dustOriginal = 1;

  static constexpr float kLength = 12;  // seconds until the object goes
  static constexpr float kSkipTo = 8;   // where a tap jumps to

  void init(SceneObject& fullTower);
  void start() override;
  void fixedUpdate(float dt) override;
  void onPointerDown(const PointerEvent& e) override;
};

}  // namespace spire

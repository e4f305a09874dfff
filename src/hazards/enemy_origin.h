#pragma once
// A creature spawner. Before its first frame it makes `amount` copies of its creature template
// around itself (each in a free spot within spawnRadius when one is found in ten tries) and
// tethers them with a drawn line; every physics step the line runs from it to each creature
// still there. When the player touches it, the player kicks, the spawner drops (its body stops
// being kinematic), the line goes and every tethered creature is removed.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace spire {

class enemyBase;
class LineRenderer;
class Rigidbody2D;
class SceneObject;

class enemyOrigin : public Behaviour<enemyOrigin> {
 public:
  // ---- scene data
  Ref<SceneObject> enemyTemplate;
  int amount = 1;
  float scale = 1;
  float spawnRadius = 10;

  // ---- run time
  std::vector<Ref<enemyBase>> spawnedEnemies;
  Ref<Rigidbody2D> rigidbody;  // found before the first frame when not set
  Ref<LineRenderer> line;      // likewise
  bool released = false;       // touched by the player

  void onEnable() override;
  void onDisable() override;
  void start() override;
  void fixedUpdate(float dt) override;
  void onContactBegin(const Collision2D& contact) override;

  int tetheredCount() const;

 private:
  void spawnOne(const SceneObject& tmpl);
};

}  // namespace spire

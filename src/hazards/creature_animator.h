#pragma once
// Shows a creature's or a spawner's state with frames from its sheet, every frame: two walking
// frames by the clock while it walks, the turn frame just after a turn, the hit frame for a
// moment after it touched the player and while it is kicked away; a spawner shows its two idle
// frames while tethered and the last frame once released. It decides nothing.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/render/sprite.h"

namespace spire {

class enemyBase;
class enemyOrigin;
class SpriteRenderer;

class creatureAnimator : public Behaviour<creatureAnimator> {
 public:
  enum Frame : int { kWalkA = 0, kWalkB = 1, kTurn = 2, kHit = 3 };
  Ref<SpriteRenderer> renderer;
  Ref<enemyBase> creature;    // or
  Ref<enemyOrigin> spawner;
  std::vector<Sprite> frames;  // kWalkA, kWalkB, kTurn, kHit (spawners: idle, idle, released)
  float frameTime = 0.18f;     // seconds per walking frame
  float turnTime = 0.15f;      // the turn frame shows this long after a turn
  float hitTime = 0.4f;        // and the hit frame this long after touching the player

  void update(float dt) override;
  void onContactBegin(const Collision2D& contact) override;
  int shownFrame() const { return shown_; }

 private:
  int pick() const;
  float sinceHit_ = 1e9f;
  int shown_ = -1;
};

}  // namespace spire

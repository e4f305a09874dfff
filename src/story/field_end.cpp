/*
 * Turns player contacts into a two-stage ending: a launch, then the collapse of the level. The
 * contact handler picks the stage from activated, jumping and broken; the launch is a routine that
 * sets those flags when it ends, and the collapse is split between breakEnding and a delayed
 * breakTower. The player found at the contact is kept as a Ref and looked up again at each later
 * step, as it may be gone by then. A state block reports the progress of the first enabled
 * instance.
 */
#include "story/field_end.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "core/completed_locations.h"
#include "generation/level_generator.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene_object.h"
#include "platform/core/state_block.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "player/player_movement.h"
#include "ui/game_state_visuals.h"
#include "view/camera_controller.h"

namespace spire {

namespace {

const StateBlock kFieldEndBlock("fieldEnd", [](World& w) -> nlohmann::json {
  nlohmann::json out = nullptr;
  w.enabled<fieldEnd>().each([&](fieldEnd& f) {
    if (!out.is_null()) return;
    Vec3 p = f.transform().position();
    // Counted here only, for outside checks: every tile of the broken tower should have a body.
    int tiles = 0, withBody = 0;
    levelGenerator* gen = f.levelGen.get() ? f.levelGen.get() : levelGenerator::self.get();
    // Both counts stay 0 until the break. Between breakEnding and breakTower they can show tiles
    // that have no body yet.
    if (f.broken && gen && gen->object().childCount() > 0)
      if (SceneObject* c = gen->object().child(0))
        for (size_t i = 0; i < c->childCount(); ++i) {
          ++tiles;
          withBody += c->child(i)->getComponent<Rigidbody2D>() != nullptr;
        }
    nlohmann::json cylinder = nullptr;
    if (SceneObject* c = f.cylinder.get()) {
      const Vec3 cp = c->transform().position();
      cylinder = {{"x", cp.x}, {"y", cp.y}, {"falling", c->getComponent<Rigidbody2D>() != nullptr}};
    }
    out = {{"activated", f.activated}, {"jumping", f.jumping}, {"broken", f.broken},
           {"tilesBroken", f.tilesBroken}, {"tiles", tiles}, {"tilesWithBody", withBody},
           {"cylinder", cylinder}, {"particles", f.particles.get() != nullptr},
           {"x", p.x}, {"y", p.y}};
  });
  return out;
});

}  // namespace

Vec2 randomDirection(float draw01) {
  constexpr float kTau = 6.28318530718f;
  // A draw of 0.25 gives a quarter turn, so the result is about (0, 1); a draw of 0 gives (1, 0).
  float a = draw01 * kTau;
  return {std::cos(a), std::sin(a)};
}

void fieldEnd::onTriggerEnter(Collider2D& other) {
  // activated blocks contacts while bigJump runs. The routine clears it and sets jumping, so the
  // next contact breaks the tower, and broken then shuts out further ones.
  if (activated || broken || !other.object().compareTag("Player")) return;
  PlayerMovement* p = other.object().getComponent<PlayerMovement>();
  if (!p) return;
  activated = true;
  player = Ref<PlayerMovement>(p);
  if (jumping) breakEnding();
  else startRoutine(bigJump());
}

Routine fieldEnd::bigJump() {
  if (PlayerMovement* p = player.get()) {
    p->jumpAction();
    p->superCharging = true;
  }
  // The wait also ends when the player is gone. The steps after it then skip themselves, and the
  // routine still reaches the flags at its end.
  co_await waitUntil([pl = player] {
    PlayerMovement* p = pl.get();
    return !p || p->isGrounded;
  });
  if (PlayerMovement* p = player.get()) {
    if (Rigidbody2D* b = p->m_Body2D.get()) b->setVelocity({0, 0});
    p->setEnabled(false);
    p->superCharging = true;
    p->Move();
    p->noMovement = true;
  }
  co_await waitSeconds(1);
  if (PlayerMovement* p = player.get()) p->superJumpAction();
  co_await waitSeconds(0.2f);
  if (PlayerMovement* p = player.get()) {
    p->Impulse(launchImpulse);
    p->noMovement = true;
  }
  co_await waitSeconds(1);
  // Armed in one go: with a gap between the two, a touch in it would start a second big jump.
  activated = false;
  jumping = true;
}

void fieldEnd::breakEnding() {
  broken = true;
  // Breaking the tower is how a field is won (its rules' own top is out of reach): the map shows
  // it done from now on, stored at once.
  const std::string field = world().activeSceneName();
  debugLog::info("fieldEnd: location \"" + field + "\" completed");
  completedLocations::of(world()).markCompleted(field);
  PlayerMovement* p = player.get();
  if (p) {
    p->setEnabled(false);
    if (SceneObject* fx = destructionParticles.get()) {
      SceneObject& copy = world().instantiate(*fx, &p->object());
      copy.transform().setLocalPosition({0, 0, 0});
      copy.setActive(true);  // the template waits switched off
      particles = Ref<SceneObject>(copy);
    }
  }
  if (gameStateVisuals* hud = gameStateVisuals::self.get()) hud->setEnabled(false);
  cameraController::shakeExplosion(10, 30, 2);
  cameraController::shakeShort(1, 3, 10, 20, 0.5f);
  // The delayed call holds a Ref instead of this, so it does nothing if the component is gone
  // after 0.7 s.
  Ref<fieldEnd> me(this);
  invoke("breakTower", 0.7f, [me] {
    if (auto* f = me.get()) f->breakTower();
  });
  if (SceneObject* c = cylinder.get()) {
    Rigidbody2D* body = c->getComponent<Rigidbody2D>();
    if (!body) body = &c->addComponent<Rigidbody2D>();
    body->setGravityScale(20);
    // With x and rotation frozen the cylinder can only move straight up or down.
    body->setConstraints(rigidbodyConstraints2D::freezePositionX | rigidbodyConstraints2D::freezeRotation);
  }
  if (p) {
    if (Rigidbody2D* b = p->m_Body2D.get()) b->setVelocity({0, 0});
    // Paired with toggleStatic(false) in breakTower, which ends this state 0.7 s later.
    p->toggleStatic(true);
  }
}

void fieldEnd::breakTower() {
  levelGenerator* gen = levelGen.get();
  if (!gen) gen = levelGenerator::self.get();
  PlayerMovement* p = player.get();
  if (p)
    for (Collider2D* c : p->object().getComponents<Collider2D>()) c->setEnabled(false);
  if (!gen) {
    debugLog::error("fieldEnd: no level generator to break");
  } else {
    // Has to come before the loop, which only reaches tiles that already exist under the
    // generator's first child.
    gen->SpawnAll();
    gen->setEnabled(false);
    SceneObject& genObj = gen->object();
    if (SceneObject* tiles = genObj.childCount() > 0 ? genObj.child(0) : nullptr) {
      Random& random = world().random();
      for (size_t i = 0; i < tiles->childCount(); ++i) {
        SceneObject* tile = tiles->child(i);
        Rigidbody2D* body = tile->getComponent<Rigidbody2D>();
        if (!body) body = &tile->addComponent<Rigidbody2D>();
        body->setBodyType(BodyType2D::Dynamic);
        body->setGravityScale(6);
        Vec2 force = randomDirection(random.value());
        Vec2 at = randomDirection(random.value());
        Vec3 tp = tile->transform().position();
        // Pushing a point one unit from the tile's position makes it spin as well as move. For a
        // tile at (10, 40), an offset of (0, 1) and a force of (1, 0) push it to the right at (10,
        // 41).
        body->addForceAtPosition(force, {tp.x + at.x, tp.y + at.y});
        ++tilesBroken;
        // This moves the parent of the tiles, so the shifts add up and carry the tiles already
        // handled along: after 100 tiles the parent has moved by 0 to 200 in z.
        Vec3 cp = tiles->transform().localPosition();
        tiles->transform().setLocalPosition({cp.x, cp.y, cp.z + 2 * random.value()});
      }
    }
  }
  // Runs even when no generator was found, so the player is released and the exit still opens.
  if (p) p->toggleStatic(false);
  if (SceneObject* e = exitObject.get()) e->setActive(true);
}

}  // namespace spire

#include "scenes/player_template.h"

#include <memory>
#include <string>

#include "platform/core/asset_paths.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/math/curve.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/layers.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "player/look_rules.h"
#include "player/player_animator.h"
#include "player/player_cutscene.h"
#include "player/player_movement.h"
#include "player/side_level_player.h"
#include "scenes/project_settings.h"

namespace spire {

namespace {

using namespace playerShape;

// The art written by tools/playergen: eleven 32 px frames in a row, and one image per effect.
constexpr int kFramePx = 32;
// Drawn over the tiles (which the generator puts at order 10): trail, dust, sprite, effects.
constexpr int kTrailOrder = 20, kDustOrder = 21, kSpriteOrder = 22, kEffectOrder = 23;

std::shared_ptr<Texture> loadSheet(const char* name) {
  auto t = Texture::load(assets::path(std::string("images/player/") + name));
  if (t) t->filter = FilterMode::Point;  // crisp pixels, like the tiles
  return t;
}

Sprite frame(const std::shared_ptr<Texture>& sheet, int index, int px, float ppu) {
  Sprite s;
  s.texture = sheet;
  s.rect = Rect{float(index * px), 0, float(px), float(px)};
  s.pivot = {0.5f, 0.5f};
  s.pixelsPerUnit = ppu;
  return s;
}

ParticleSystem& dust(SceneObject& o, const std::shared_ptr<Texture>& tex, Rgba color) {
  auto& ps = o.addComponent<ParticleSystem>();
  ps.looping = true;
  ps.duration = 1;
  ps.startLifetime = MinMaxCurve::twoConstants(0.25f, 0.45f);
  ps.startSpeed = MinMaxCurve::twoConstants(0.6f, 1.4f);
  ps.startSize = MinMaxCurve::twoConstants(0.25f, 0.45f);
  ps.startColor = color;
  ps.gravityModifier = -0.05f;
  ps.rateOverTime = MinMaxCurve(14);
  ps.shape = ParticleSystem::Shape::Cone;
  ps.shapeAngle = 35;
  ps.shapeRadius = 0.15f;
  ps.colorOverLifetimeEnabled = true;
  ps.colorOverLifetime.keys = {{0, Rgba(1, 1, 1, 0.9f)}, {1, Rgba(1, 1, 1, 0)}};
  ps.sizeOverLifetimeEnabled = true;
  ps.sizeOverLifetime = AnimationCurve::linear(0, 0.6f, 1, 1.2f);
  ps.texture = tex;
  ps.emissionEnabled = false;  // the animator switches it
  ps.sortingOrder = kDustOrder;
  return ps;
}

// A one-shot effect template: a burst, gone after duration + lifetime.
SceneObject& effect(SceneObject& holder, const char* name, const std::shared_ptr<Texture>& tex, int count,
                    float speedLo, float speedHi, float size, float life, Rgba color, float gravity,
                    ParticleSystem::Shape shape, float angle, float upTilt) {
  SceneObject& o = holder.world().createObject(name, &holder);
  o.transform().setLocalEulerAngles({0, 0, upTilt});
  auto& ps = o.addComponent<ParticleSystem>();
  ps.looping = false;
  ps.duration = 0.1f;
  ps.rateOverTime = MinMaxCurve(0);
  ps.bursts = {{0, count}};
  ps.startLifetime = MinMaxCurve::twoConstants(life * 0.6f, life);
  ps.startSpeed = MinMaxCurve::twoConstants(speedLo, speedHi);
  ps.startSize = MinMaxCurve::twoConstants(size * 0.6f, size);
  ps.startColor = color;
  ps.gravityModifier = gravity;
  ps.shape = shape;
  ps.shapeAngle = angle;
  ps.shapeRadius = 0.2f;
  ps.colorOverLifetimeEnabled = true;
  ps.colorOverLifetime.keys = {{0, Rgba(1, 1, 1, 1)}, {0.6f, Rgba(1, 1, 1, 0.8f)}, {1, Rgba(1, 1, 1, 0)}};
  ps.sizeOverLifetimeEnabled = true;
  ps.sizeOverLifetime = AnimationCurve::linear(0, 1, 1, 0.3f);
  ps.texture = tex;
  ps.sortingOrder = kEffectOrder;
  return o;
}

}  // namespace

SceneObject& addPlayer(Scene& scene, Vec3 startPos) {
  SceneObject& player = scene.createObject("Player");
  player.setTag("Player");
  player.setLayer(gameLayers::kPlayer);
  player.transform().setPosition(startPos);

  // Body. Mass and gravity set the jump heights together with the speed modes' jump forces:
  // force x step / mass is the launch speed (2000 x 0.02 / 2.4 = 16.7 units/s for a flat jump).
  auto& body = player.addComponent<Rigidbody2D>();
  body.setMass(2.4f);
  body.setGravityScale(4);
  body.setFreezeRotation(true);
  body.setContinuous(true);
  // No friction: the run is steered by velocity, and walls must not hold a sliding player.
  auto slick = std::make_shared<PhysicsMaterial2D>();
  slick->friction = 0;
  body.setSharedMaterial(slick);
  auto& foot = player.addComponent<BoxCollider2D>();  // first: it is the foot collider
  foot.setSize(kFootSize);
  foot.setOffset({0, kFootCentreY});
  foot.setSharedMaterial(slick);
  auto& circle = player.addComponent<CircleCollider2D>();
  circle.setRadius(kBodyRadius);
  circle.setOffset({0, kBodyCentreY});
  circle.setSharedMaterial(slick);

  SceneObject& groundCheck = scene.createObject("GroundCheck", &player);
  groundCheck.transform().setLocalPosition({0, kGroundCheckY, 0});

  // Sprite, trail and dust.
  auto sheet = loadSheet("player.png");
  auto puff = loadSheet("fx_puff.png");
  auto star = loadSheet("fx_star.png");
  auto ring = loadSheet("fx_ring.png");
  auto spark = loadSheet("fx_spark.png");
  SceneObject& spriteObj = scene.createObject("Sprite", &player);
  auto& sr = spriteObj.addComponent<SpriteRenderer>();
  sr.sortingOrder = kSpriteOrder;

  SceneObject& trailObj = scene.createObject("Trail", &player);
  trailObj.transform().setLocalPosition({0, 0.1f, 0});
  auto& trail = trailObj.addComponent<TrailRenderer>();
  trail.time = 0.15f;
  trail.minVertexDistance = 0.15f;
  trail.startWidth = 0.9f;
  trail.endWidth = 0;
  trail.startColor = Rgba(1.0f, 0.85f, 0.45f, 0.55f);
  trail.endColor = Rgba(1.0f, 0.5f, 0.3f, 0);
  trail.sortingOrder = kTrailOrder;

  SceneObject& walkDust = scene.createObject("WalkDust", &player);
  walkDust.transform().setLocalPosition({-0.2f, kFeetY + 0.1f, 0});
  walkDust.transform().setLocalEulerAngles({0, 0, 60});  // kicked up behind the feet
  auto& walkPs = dust(walkDust, puff, Rgba(0.85f, 0.8f, 0.72f, 1));
  SceneObject& wallDust = scene.createObject("WallDust", &player);
  wallDust.transform().setLocalPosition({kBodyRadius, 0.5f, 0});
  wallDust.transform().setLocalEulerAngles({0, 0, 150});
  auto& wallPs = dust(wallDust, puff, Rgba(0.8f, 0.78f, 0.75f, 1));

  // One-shot effects, kept inactive under the player and copied when they play.
  SceneObject& effects = scene.createObject("Effects", &player);
  using Shape = ParticleSystem::Shape;
  SceneObject& impact = effect(effects, "Impact", puff, 26, 3, 7, 0.8f, 0.5f, Rgba(0.95f, 0.9f, 0.8f, 1), 0.4f,
                               Shape::Cone, 80, 0);
  SceneObject& launch = effect(effects, "Launch", star, 18, 5, 10, 0.6f, 0.45f, Rgba(1, 0.85f, 0.4f, 1), 0.2f,
                               Shape::Cone, 20, 180);
  SceneObject& puffRing = effect(effects, "Puff", ring, 14, 2, 4, 0.55f, 0.35f, Rgba(0.85f, 0.95f, 1, 1), 0,
                                 Shape::Circle, 0, 0);
  SceneObject& sparks = effect(effects, "Sparks", spark, 16, 4, 8, 0.5f, 0.3f, Rgba(1, 0.45f, 0.3f, 1), 0.3f,
                               Shape::Circle, 0, 0);
  // A small puff out to both sides from under the feet on a hard landing.
  SceneObject& land = effect(effects, "Land", puff, 10, 1.5f, 3.5f, 0.5f, 0.35f, Rgba(0.9f, 0.86f, 0.78f, 1), 0.3f,
                             Shape::Cone, 85, 0);
  land.transform().setLocalPosition({0, kFeetY + 0.1f, 0});
  effects.setActive(false);

  auto& anim = player.addComponent<PlayerAnimator>();
  anim.renderer = Ref<SpriteRenderer>(sr);
  anim.trail = Ref<TrailRenderer>(trail);
  anim.walkParticles = Ref<ParticleSystem>(walkPs);
  anim.wallParticles = Ref<ParticleSystem>(wallPs);
  anim.particles = {Ref<SceneObject>(impact), Ref<SceneObject>(launch), Ref<SceneObject>(puffRing),
                    Ref<SceneObject>(sparks), Ref<SceneObject>(land)};
  for (int i = 0; i < lookRules::kSpriteCount; ++i) anim.sprites.push_back(frame(sheet, i, kFramePx, kPixelsPerUnit));
  sr.sprite = anim.sprites.front();

  auto& move = player.addComponent<PlayerMovement>();
  move.Animator = Ref<PlayerAnimator>(anim);
  move.m_Body2D = Ref<Rigidbody2D>(body);
  move.m_GroundCheck = Ref<SceneObject>(groundCheck);
  move.m_WallCheck = {{kWallCheckX, 0.6f, 0}, {kWallCheckX, 0.15f, 0}, {kWallCheckX, -0.3f, 0}};
  LayerMask solid = LayerMask::ofLayer(gameLayers::kDefault) | LayerMask::ofLayer(gameLayers::kBlocker) |
                    LayerMask::ofLayer(2) | LayerMask::ofLayer(3) | LayerMask::ofLayer(4) |
                    LayerMask::ofLayer(gameLayers::kFlipWall);
  move.m_WhatIsGround = solid;
  move.m_WhatIsWall = solid;
  // Speed ramps in quickly after a turn and the modes step up with chained wall jumps.
  move.acceleration = AnimationCurve::easeInOut(0, 0, 1, 1);
  move.accelerationTime = 2;
  move.speedModes = {
      {{40, 45}, 2300, 4, 0.12f},
      {{52, 58}, 2400, 4, 0.25f},
      {{64, 70}, 2500, 4, 0.45f},
  };
  const auto& m0 = move.speedModes.front();
  move.runSpeed = m0.runSpeed;
  move.m_JumpForce = m0.jumpForce;
  move.fallMultiplier = m0.fallMultiplier;
  move.maxSpeed = 40;
  move.m_superJumpForce = 4200;
  move.bounceSpeed = 12;
  // Scripts (portals, the introduction's end) drive the player through this, disabled until used.
  player.addComponent<playerCutscene>();
  player.addComponent<sideLevelPlayer>();
  return player;
}

}  // namespace spire

#include "scenes/field_ruin.h"

#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"

namespace spire {

SceneObject& addTowerCore(Scene& scene, SceneObject& parent, Vec3 foot, float fieldWidth, float height) {
  SceneObject& core = scene.createObject("Tower Core", &parent);
  // From 40 below the foot to the top, behind every tile's back; three field widths, so the
  // wrapped copies either side stand in front of it too.
  constexpr float kBelow = 40;
  core.transform().setPosition({foot.x, foot.y - kBelow + (height + kBelow) / 2, 8});
  auto& sr = core.addComponent<SpriteRenderer>();
  sr.sprite = Sprite::fromTexture(Texture::white(), 1);
  sr.drawMode = SpriteDrawMode::Tiled;
  sr.size = {3 * fieldWidth, height + kBelow};
  sr.color = Rgba(0.13f, 0.11f, 0.15f, 1);
  sr.sortingOrder = -20;  // behind the tiles
  return core;
}

SceneObject& addDestructionDust(Scene& scene, SceneObject& templates) {
  SceneObject& o = scene.createObject("Destruction Dust", &templates);
  auto& ps = o.addComponent<ParticleSystem>();
  ps.playOnAwake = true;
  ps.looping = false;
  ps.duration = 1.5f;
  ps.rateOverTime = MinMaxCurve(20);
  ps.bursts = {{0, 60}, {0.7f, 80}};  // the crack, then the fall of the tiles
  ps.startLifetime = MinMaxCurve::twoConstants(0.8f, 1.8f);
  ps.startSpeed = MinMaxCurve::twoConstants(4, 14);
  ps.startSize = MinMaxCurve::twoConstants(1, 2.6f);  // the field's camera shows 60 units: a few pixels would be lost
  ps.startColor = Rgba(0.86f, 0.8f, 0.74f, 1);
  ps.gravityModifier = 0.4f;
  ps.shape = ParticleSystem::Shape::Circle;
  ps.shapeRadius = 2;
  ps.colorOverLifetimeEnabled = true;
  ps.colorOverLifetime.keys = {{0, Rgba(0.95f, 0.9f, 0.82f, 1)}, {1, Rgba(0.55f, 0.5f, 0.46f, 0)}};
  ps.sortingOrder = 40;  // over the falling tiles
  return o;
}

}  // namespace spire

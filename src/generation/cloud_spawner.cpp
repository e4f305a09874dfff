/*
 * Clears the spawner's children, then fills the ring with copies of a template. Both sizes come
 * from spawnCloud, and start then shrinks and moves the small ones, so all positions follow from
 * the world's random draws.
 */
#include "generation/cloud_spawner.h"

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/math/quat.h"

namespace spire {

void cloudSpawner::destroyChildren(SceneObject& parent) {
  while (!parent.children().empty()) parent.world().destroyImmediate(*parent.children().back());
}

void cloudSpawner::start() {
  destroyChildren(object());
  if (!cloudTemplate) {
    debugLog::error("cloudSpawner: no cloud template");
    return;
  }
  for (int32_t i = 0; i < amountBig; ++i) spawnCloud();
  Random& rng = world().random();
  for (int32_t i = 0; i < amountSmall; ++i) {
    SceneObject* cloud = spawnCloud();
    const float u1 = rng.value();
    const float u2 = rng.value();
    if (!cloud) continue;
    Vec3 p = cloud->transform().localPosition();
    // With a height of 10, a cloud at y 4 with draws 0.75 and 0.3 moves to 4 * 0.75 * -2 = -6.
    p.y *= u1 * (u2 < 0.5f ? -2.0f : 2.0f);
    cloud->transform().setLocalPosition(p);
    cloud->transform().setLocalScale(cloud->transform().localScale() * 0.5f);
  }
}

SceneObject* cloudSpawner::spawnCloud() {
  Random& rng = world().random();
  const Vec3 r = rng.insideUnitSphere();
  const Vec3 v{r.x, 0, r.z};
  const float len = v.length();
  // A draw on the vertical axis itself has no direction; it goes to the inner ring's front.
  const Vec3 dir = len > 1e-6f ? v / len : Vec3{0, 0, -1};
  // With radii 10 and 20, a flattened draw of length 0.5 lands at 0.5 * 10 + 10 = 15 from the
  // axis.
  Vec3 p = v * (spawnRadius.y - spawnRadius.x) + dir * spawnRadius.x;
  p.y = rng.value() * height - height / 2;
  SceneObject* tmpl = cloudTemplate.get();
  if (!tmpl) return nullptr;
  SceneObject& cloud = world().instantiate(*tmpl, &object());
  cloud.setActive(true);
  cloud.transform().setLocalPosition(p);
  // The axis point takes the cloud's own height in world scale, so an upright spawner's clouds
  // turn without tilting.
  const Vec3 axis = transform().position() + Vec3{0, p.y * transform().lossyScale().y, 0};
  const Vec3 toAxis = axis - cloud.transform().position();
  if (toAxis.length() > 1e-6f) cloud.transform().setRotation(Quat::lookRotation(toAxis));
  return &cloud;
}

}  // namespace spire

#include "worldmap/world_map_player.h"

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "player/player_animator.h"
#include "worldmap/sphere_walk.h"

namespace spire {

void worldMapPlayer::moveTo(Vec3 pos, bool precise) {
  Transform* parent = transform().parent();
  target = parent ? parent->inverseTransformPoint(pos) : pos;
  // The sprite looks the way it walks (the player's art faces right).
  if (SceneObject* s = playerSprite.get())
    s->transform().setLocalScale(pos.x > transform().position().x ? Vec3{1, 1, 1} : Vec3{-1, 1, 1});
  moving = true;
  minDistance = precise ? 0.05f : 0.2f;
}

void worldMapPlayer::fixedUpdate(float dt) {
  if (moving) {
    const float radius = 1 + offset;
    Vec3 p = sphereWalkStep(transform().localPosition(), target, dt, radius);
    transform().setLocalPosition(p);
    if (sphereWalkArrived(p, target, radius, minDistance)) moving = false;
    if (auto* a = animator.get()) a->UpdateSprite(moving, false, false, false, false, false, false, false);
  }
  standUp();
}

// After the frame's updates too: the globe may have turned under the figure since the step.
void worldMapPlayer::lateUpdate(float) { standUp(); }

void worldMapPlayer::standUp() {
  Transform* parent = transform().parent();
  const Vec3 centre = parent ? parent->position() : Vec3{};
  const Vec3 down = centre - transform().position();
  if (down.sqrLength() < 1e-12f) return;
  // Forward points at the centre; the sprite faces the camera with its head away from the globe.
  transform().setRotation(Quat::lookRotation(down, transform().up()));
  SceneObject* s = playerSprite.get();
  Camera* cam = Camera::main(world());
  if (!s || !cam) return;
  Vec3 view = s->transform().position() - cam->transform().position();
  if (view.sqrLength() < 1e-12f) return;
  s->transform().setRotation(Quat::lookRotation(view, down * -1.0f));
}

}  // namespace spire

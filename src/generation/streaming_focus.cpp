/*
 * Picks a point in order of preference: the tagged player plus the lead, then the main camera
 * without it, then nothing; a player inactive in the hierarchy counts as absent.
 */
#include "generation/streaming_focus.h"

#include "core/game_constants.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"

namespace spire {

std::optional<Vec2> streamingFocus(World& world, Vec2 playerLead) {
  if (SceneObject* p = world.findWithTag(gameTags::kPlayer); p && p->activeInHierarchy()) {
    const Vec3 c = p->transform().position();
    return Vec2{c.x + playerLead.x, c.y + playerLead.y};
  }
  if (Camera* cam = Camera::main(world)) {
    const Vec3 c = cam->transform().position();
    return Vec2{c.x, c.y};
  }
  return std::nullopt;
}

}  // namespace spire

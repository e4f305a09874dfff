/*
 * Repeats one map sideways and keeps the copies and the loose pieces around the main camera.
 * initWrap() strips the movable pieces from the first copy and clones that stripped copy for the
 * rest, so each piece exists once, in the source map, and is tracked in actors. fixedUpdate()
 * hands the camera's position to the arithmetic in wrapMath and applies the answers. Both depend
 * on levelWidth: while it is not above zero, fixedUpdate() does nothing.
 */
#include "view/level_wrap.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/math/mathf.h"
#include "platform/render/camera.h"
#include "platform/tiled/importer.h"
#include "view/create_depth_cubes.h"

namespace spire {

namespace wrapMath {

float levelWidth(int widthInTiles, int tileWidthPixels) {
  // The 64-bit product keeps a large map from overflowing int. The division drops the fraction: 33
  // tiles of 16 pixels give 4224 / 100 = 42.
  return float((int64_t(widthInTiles) * tileWidthPixels * 8) / 100);
}

std::array<float, 5> repetitionX(float cx, float W) {
  float b = cx / W - 0.5f;
  float lo = std::floor(b), hi = std::ceil(b);
  return {(lo + 2) * W, (lo + 1) * W, lo * W, (hi - 1) * W, (hi - 2) * W};
}

float nearestRepetition(float cx, float W) { return mathf::roundHalfEven(cx / W); }

ActorMove placeActor(Vec3 p, float cx, float cy, float W) {
  // More than two widths above or below the camera, an actor is left as it is, awake or asleep.
  if (std::fabs(cy - p.y) > 2 * W) return {};
  if (std::fabs(cx - p.x) < W / 3) return {ActorAction::Activate, p};
  // Keeps the actor's place within a width but moves it to the camera's repetition. With W = 100,
  // the camera at 160 and an actor at 20, l is 200 + 20 = 220; that is 60 away, over half a width,
  // so it drops to 120.
  float l = nearestRepetition(cx, W) * W + mathf::signedRemainder(p.x, W);
  // Toward the camera: the correction's sign follows where l lies, so an actor on the other
  // side of 0 from the camera is not pushed a further width away.
  if (std::fabs(l - cx) > W / 2) l += l > cx ? -W : W;
  return {ActorAction::Carry, {l, p.y, p.z}};
}

}  // namespace wrapMath

void levelWrap::initWrap() {
  SceneObject* src = map.get();
  if (!src) {
    debugLog::error("levelWrap: no map to wrap");
    return;
  }
  SceneObject* parent = cloneParent.get() ? cloneParent.get() : &object();
  rebuildDepthMeshes(*src);
  auto* info = src->getComponent<tiled::TiledMap>();
  levelWidth = info ? wrapMath::levelWidth(info->width, info->tilewidth) : 0;
  if (levelWidth <= 0) {
    debugLog::error("levelWrap: the map has no width");
    return;
  }

  // Everything under the parent is destroyed before copying, so the source map must not sit there.
  actors.clear();
  while (parent->childCount() > 0) world().destroyImmediate(*parent->child(parent->childCount() - 1));

  // The first copy is emptied and refilled layer by layer, so that each new layer can be matched
  // with its source, child by child.
  SceneObject& first = world().instantiate(*src, parent);
  while (first.childCount() > 0) world().destroyImmediate(*first.child(first.childCount() - 1));
  for (const auto& layer : src->children()) {
    SceneObject& copy = world().instantiate(*layer, &first);
    // The copies keep only the static parts; the pieces themselves stay in the source map.
    for (size_t i = layer->childCount(); i-- > 0;) {
      // Going from the last child to the first keeps the remaining indices of layer and copy
      // matched as children are removed. The rfind at position 0 is a prefix test.
      SceneObject* piece = layer->child(i);
      if (piece->name().rfind("tile", 0) != 0) continue;
      actors.push_back(Ref<SceneObject>(piece));
      if (SceneObject* c = copy.child(i)) world().destroyImmediate(*c);
    }
  }
  cloneMaps[0] = Ref<SceneObject>(&first);
  for (int k = 1; k < cloneAmount; ++k) {
    SceneObject& r = world().instantiate(first, parent);
    r.transform().setLocalPosition(first.transform().localPosition() + Vec3{levelWidth * float(k), 0, 0});
    r.setName(first.name() + std::to_string(k));
    cloneMaps[size_t(k)] = Ref<SceneObject>(&r);
  }
}

void levelWrap::fixedUpdate(float) {
  Camera* cam = Camera::main(world());
  if (!cam || levelWidth <= 0) return;
  Vec3 c = cam->transform().position();
  auto xs = wrapMath::repetitionX(c.x, levelWidth);
  for (int i = 0; i < cloneAmount; ++i)
    if (SceneObject* r = cloneMaps[size_t(i)].get()) {
      Vec3 p = r->transform().position();
      r->transform().setPosition({xs[size_t(i)], p.y, p.z});
    }
  for (const Ref<SceneObject>& a : actors) {
    SceneObject* o = a.get();
    if (!o) continue;
    auto m = wrapMath::placeActor(o->transform().position(), c.x, c.y, levelWidth);
    if (m.action == wrapMath::ActorAction::Activate) {
      o->setActive(true);
    } else if (m.action == wrapMath::ActorAction::Carry) {
      o->setActive(false);
      o->transform().setPosition(m.position);
    }
  }
}

}  // namespace spire

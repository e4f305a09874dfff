/*
 * Builds two pieces for scenes made in code: a tagged orthographic camera, and a rectangle held to
 * one point of its parent.
 */
#include "scenes/scene_parts.h"

#include "platform/core/scene_object.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"

namespace spire {

Camera& addMainCamera(Scene& scene, float orthographicSize, Rgba background) {
  SceneObject& cam = scene.createObject("Main Camera");
  cam.setTag("MainCamera");
  cam.transform().setLocalPosition({0, 0, -10});
  Camera& camera = cam.addComponent<Camera>();
  camera.orthographic = true;
  camera.orthographicSize = orthographicSize;
  camera.backgroundColor = background;
  return camera;
}

RectTransform& placeRect(SceneObject& o, Vec2 size, Vec2 anchor, Vec2 pivot, Vec2 at) {
  auto& rt = o.addComponent<RectTransform>();
  // Equal anchors shrink the anchor area to a point, so sizeDelta is the full size rather than a
  // difference from the parent's.
  rt.anchorMin = rt.anchorMax = anchor;
  rt.pivot = pivot;
  rt.sizeDelta = size;
  rt.setAnchoredPosition(at);
  return rt;
}

}  // namespace spire

#include "scenes/scene_parts.h"

#include "platform/core/scene_object.h"
#include "platform/render/camera.h"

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

}  // namespace spire

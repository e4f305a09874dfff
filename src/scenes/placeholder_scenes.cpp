#include "scenes/placeholder_scenes.h"

#include <string>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "scenes/audio_parts.h"
#include "scenes/scene_parts.h"
#include "platform/render/text.h"

namespace spire {

namespace {

class placeholderScene : public Behaviour<placeholderScene> {
 public:
  std::string sceneName;
  void start() override { debugLog::info("scene \"" + sceneName + "\" (placeholder)"); }
};

void buildPlaceholder(Scene& scene, const std::string& name) {
  addMainCamera(scene, 5, Rgba(0.07f, 0.06f, 0.09f, 1));

  SceneObject& label = scene.createObject("Scene Name");
  Text& text = label.addComponent<Text>();
  text.text = name;
  text.fontSize = 48;
  text.pixelsPerUnit = 64;
  text.color = Rgba(1, 1, 1, 1);
  text.alignment = TextAnchor::MiddleCenter;
  label.addComponent<placeholderScene>().sceneName = name;
  addAudioManager(scene, sceneMusic::menu);
}

}  // namespace

void registerPlaceholderScenes(SceneRegistry& registry) {
  for (const char* name : {"introduction", "mainMenu"}) {
    if (registry.has(name)) continue;
    std::string n = name;
    registry.add(n, [n](Scene& scene) { buildPlaceholder(scene, n); });
  }
}

}  // namespace spire

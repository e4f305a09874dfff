#include "scenes/tower_speech.h"

#include "platform/core/scene_object.h"
#include "scenes/story_parts.h"

namespace spire {

void addTowerSpeech(Scene& scene, const towerStart& start) {
  SceneObject& holder = scene.createObject("Speech Templates");
  holder.setActive(false);
  SceneObject& bubble = addSpeechBubbleTemplate(scene, holder);
  // The first one greets the player where the climb starts; the next two wait a little up
  // the first floor, where the player passes in the opening seconds.
  addSpeechBubble(scene, bubble, start.position + Vec3{0, 1, 0}, "Up, ever up! The comet fell on the top.", {10, 8});
  addSpeechBubble(scene, bubble, start.position + Vec3{-8, 14, 0}, "Mind the water once you are high.", {10, 10});
  addSpeechBubble(scene, bubble, start.position + Vec3{8, 26, 0}, "Some walls let you flip through.", {10, 10});
}

}  // namespace spire

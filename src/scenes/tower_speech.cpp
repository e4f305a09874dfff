#include "scenes/tower_speech.h"

#include "platform/core/scene_object.h"
#include "scenes/story_parts.h"

namespace spire {

void addTowerSpeech(Scene& scene, const towerStart& start, const std::vector<std::string>& lines) {
  SceneObject& holder = scene.createObject("Speech Templates");
  holder.setActive(false);
  SceneObject& bubble = addSpeechBubbleTemplate(scene, holder);
  // The first one greets the player where the climb starts; the next two wait a little up
  // the first floor, where the player passes in the opening seconds.
  const struct {
    Vec3 at;
    Vec2 size;
  } spots[] = {{{0, 1, 0}, {10, 8}}, {{-8, 14, 0}, {10, 10}}, {{8, 26, 0}, {10, 10}}};
  for (size_t i = 0; i < lines.size() && i < std::size(spots); ++i)
    addSpeechBubble(scene, bubble, start.position + spots[i].at, lines[i], spots[i].size);
}

}  // namespace spire

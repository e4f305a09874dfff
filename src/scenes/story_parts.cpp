#include "scenes/story_parts.h"

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/physics/box_collider2d.h"
#include "platform/tiled/importer.h"
#include "platform/math/quat.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "scenes/scene_parts.h"
#include "story/dialogue_box.h"
#include "story/dialogue_trigger.h"

namespace spire {

SceneObject& addSpeechBubbleTemplate(Scene& scene, SceneObject& holder, float unitsPerCanvasUnit) {
  SceneObject& bubble = scene.createObject("Speech Bubble", &holder);
  bubble.transform().setLocalScale({unitsPerCanvasUnit, unitsPerCanvasUnit, 1});
  placeRect(bubble, {250, 200}, {0.5f, 0.5f}, {0.5f, 0});
  auto& canvas = bubble.addComponent<Canvas>();
  canvas.renderMode = Canvas::RenderMode::WorldSpace;
  canvas.sortingOrder = 5;  // over the level's own world-space signs

  const Rgba edge{0.86f, 0.8f, 0.64f, 1};
  // The tail: a turned square under the middle, half of it showing below the bubble.
  SceneObject& tail = scene.createObject("tail", &bubble);
  placeRect(tail, {16, 16}, {0.5f, 0});
  tail.transform().setLocalRotation(Quat::euler(0, 0, 45));
  auto& tailImage = tail.addComponent<Image>();
  tailImage.color = edge;
  tailImage.raycastTarget = false;

  // The background grows upward from the spot, so the bubble never covers its speaker; its
  // light rim is the background itself, the dark face a child inset by the rim's width.
  SceneObject& bg = scene.createObject("background", &bubble);
  RectTransform& bgRect = placeRect(bg, {0, 0}, {0.5f, 0}, {0.5f, 0});
  auto& rim = bg.addComponent<Image>();
  rim.color = edge;
  rim.raycastTarget = false;
  SceneObject& face = scene.createObject("face", &bg);
  placeRect(face, {}).stretch();
  face.getComponent<RectTransform>()->sizeDelta = {-6, -6};
  auto& image = face.addComponent<Image>();
  image.color = {0.09f, 0.08f, 0.13f, 0.94f};
  image.raycastTarget = false;

  // The text keeps one width whatever the background's size, so a line wraps the same way
  // from its first letter to its last and the background only follows it.
  SceneObject& textObject = scene.createObject("text", &bg);
  placeRect(textObject, {190, 400});
  auto& text = textObject.addComponent<UiText>();
  text.font = "SpireGlyphs";
  text.fontSize = 20;  // two canvas units per font pixel
  text.lineSpacing = 1.2f;
  text.color = Rgba::white();

  auto& box = bubble.addComponent<dialogueBox>();
  box.canvas = Ref<RectTransform>(bgRect);
  box.tm = Ref<UiText>(text);
  return bubble;
}

dialogueTrigger& addSpeechBubble(Scene& scene, const SceneObject& bubbleTemplate, Vec3 at, const std::string& line,
                                 Vec2 size, float bubbleHeight, SceneObject* parent) {
  SceneObject& o = scene.createObject("Speech Trigger", parent);
  o.transform().setLocalPosition(at);
  auto& area = o.addComponent<BoxCollider2D>();
  area.setSize(size);
  area.setIsTrigger(true);
  auto& trigger = o.addComponent<dialogueTrigger>();
  trigger.dialogueBoxTemplate = Ref<SceneObject>(bubbleTemplate);
  trigger.line = line;
  trigger.spawnLocation = {0, bubbleHeight, 0};
  return trigger;
}

void addStoryClasses(tiled::TemplateRegistry& registry, Scene& scene, SceneObject& holder) {
  SceneObject& bubble = addSpeechBubbleTemplate(scene, holder);
  dialogueTrigger& speaker = addSpeechBubble(scene, bubble, {0, 0, 0}, "", {8, 6}, 3, &holder);
  registry.add("speechBubble", speaker.object(), [](SceneObject& copy, const tiled::Properties& p) {
    auto* t = copy.getComponent<dialogueTrigger>();
    if (!t) return;
    t->line = p.getString("line");
    if (t->line.empty()) debugLog::warning("speechBubble '" + copy.name() + "' has no line");
    auto* area = copy.getComponent<BoxCollider2D>();
    const float w = float(p.getFloat("width", 8)), h = float(p.getFloat("height", 6));
    if (area && w > 0 && h > 0) area->setSize({w, h});
  });
}

}  // namespace spire

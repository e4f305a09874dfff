/*
 * Builds a picture book as scene objects: a viewer hierarchy kept as a template, and a trigger
 * that holds a Ref to that template. The viewer's parts are wired as they are created: the viewer
 * component gets Refs to its canvas, music source, page template and dialogue, and the two buttons
 * call back into that component to turn pages. No book is set on the viewer here; the book goes to
 * the trigger, along with its position and the autoStart flag.
 */
#include "scenes/book_parts.h"

#include "platform/audio/audio_source.h"
#include "platform/core/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "scenes/scene_parts.h"
#include "scenes/story_sounds.h"
#include "story/dialogue_manager.h"
#include "story/picture_book_trigger.h"
#include "story/picture_book_viewer.h"

namespace spire {

SceneObject& addPictureBookViewerTemplate(Scene& scene, SceneObject& holder) {
  SceneObject& root = scene.createObject("Picture Book", &holder);
  placeRect(root, {540, 960});
  auto& canvas = root.addComponent<Canvas>();
  canvas.renderMode = Canvas::RenderMode::WorldSpace;
  canvas.sortingOrder = 20;  // over the level's bubbles and signs
  root.addComponent<CanvasGroup>();

  SceneObject& v = scene.createObject("viewer", &root);
  placeRect(v, {}).stretch();
  auto& viewer = v.addComponent<pictureBookViewer>();
  viewer.canvas = Ref<Canvas>(canvas);
  auto& music = v.addComponent<AudioSource>();
  // Priority 0 keeps this loop from being the voice given up when many sounds overlap; the
  // narration's blips, at 64, yield before it.
  music.priority = 0;
  music.loop = true;
  viewer.BGMSource = Ref<AudioSource>(music);

  // The viewer's children are created back to front: backdrop, pages, narration, tap area,
  // Previous button. A new part has to be created at the point in this order where it should be
  // drawn.
  SceneObject& backdrop = scene.createObject("backdrop", &v);
  placeRect(backdrop, {}).stretch();
  auto& back = backdrop.addComponent<Image>();
  back.color = {0.05f, 0.04f, 0.08f, 1};
  back.raycastTarget = false;

  // The sheets: the first is the template the others are copied from, and they all hang here
  // so the narration and the buttons stay drawn over them.
  SceneObject& pages = scene.createObject("pages", &v);
  // The 345-high sheet is centred 140 above the middle, so it spans 312.5 down to -32.5; the
  // narration's top edge at -60 leaves a gap of 27.5 under it.
  placeRect(pages, {460, 345}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 140});
  SceneObject& page = scene.createObject("page", &pages);
  placeRect(page, {460, 345});
  auto& sheet = page.addComponent<Image>();
  sheet.color = Rgba::white();
  sheet.raycastTarget = false;
  viewer.pageTemplate = Ref<Image>(sheet);

  SceneObject& narration = scene.createObject("narration", &v);
  placeRect(narration, {460, 230}, {0.5f, 0.5f}, {0.5f, 1}, {0, -60});
  auto& text = narration.addComponent<UiText>();
  text.font = kGameFont;
  text.fontSize = 30;  // whole canvas units per font pixel
  text.lineSpacing = 1.2f;
  text.alignment = TextAnchor::UpperLeft;
  text.color = {0.96f, 0.91f, 0.8f, 1};
  auto& blips = narration.addComponent<AudioSource>();
  blips.priority = 64;
  blips.volume = 0.5f;
  auto& dialogue = narration.addComponent<dialogueManager>();
  dialogue.dialogueBox = Ref<UiText>(text);
  dialogue.dialogueSound = Ref<AudioSource>(blips);
  dialogue.defaultTalkingSound = storySound("blip");
  viewer.dialogue = Ref<dialogueManager>(dialogue);

  // A tap anywhere turns on; the small button in the corner goes back.
  SceneObject& tap = scene.createObject("tap", &v);
  placeRect(tap, {}).stretch();
  // Fully transparent, yet needed: the image gives the button an area to hit across the whole
  // canvas. The backdrop and the sheets have raycastTarget off, so they do not compete for the
  // tap.
  tap.addComponent<Image>().color = {0, 0, 0, 0};
  auto& tapButton = tap.addComponent<Button>();
  // The click handlers run long after this function has returned, so they capture a Ref by value
  // and test it on each click.
  Ref<pictureBookViewer> viewerRef(viewer);
  tapButton.onClick.add([viewerRef] {
    if (auto* vw = viewerRef.get()) vw->Next();
  });
  // Created after the tap area so that it lies over it; otherwise a press in this corner would
  // turn on instead of back.
  SceneObject& back2 = scene.createObject("previous", &v);
  placeRect(back2, {72, 72}, {0, 0}, {0, 0}, {24, 24});
  back2.addComponent<Image>().color = {1, 1, 1, 0.18f};
  auto& prevButton = back2.addComponent<Button>();
  prevButton.onClick.add([viewerRef] {
    if (auto* vw = viewerRef.get()) vw->Previous();
  });
  SceneObject& arrow = scene.createObject("label", &back2);
  placeRect(arrow, {}).stretch();
  auto& label = arrow.addComponent<UiText>();
  label.text = "<";
  label.richText = false;
  label.font = kGameFont;
  label.fontSize = 40;
  label.color = {0.96f, 0.91f, 0.8f, 0.8f};
  return root;
}

pictureBookTrigger& addPictureBook(Scene& scene, const SceneObject& viewerTemplate, std::shared_ptr<const pictureBook> book,
                                   Vec3 at, bool autoStart) {
  SceneObject& o = scene.createObject("Picture Book Trigger");
  o.transform().setLocalPosition(at);
  auto& trigger = o.addComponent<pictureBookTrigger>();
  trigger.viewerTemplate = Ref<SceneObject>(viewerTemplate);
  trigger.book = std::move(book);
  trigger.autoStart = autoStart;
  return trigger;
}

}  // namespace spire

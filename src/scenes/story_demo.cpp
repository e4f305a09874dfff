/*
 * Builds a one-screen demo that opens the introduction book at once and reports when it closes.
 * The camera, sound, sign and note come first, because the book is then wired to them: the sign as
 * an object to toggle, a found audio source as audioToMute, and the note through closeEvent.
 */
#include "scenes/story_demo.h"

#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/render/text.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "scenes/audio_parts.h"
#include "scenes/scene_parts.h"
#include "scenes/story_books.h"
#include "story/picture_book_trigger.h"

namespace spire {
namespace {

void buildBook(Scene& scene) {
  addMainCamera(scene, 5, Rgba(0.12f, 0.1f, 0.16f, 1));
  addAudioManager(scene, sceneMusic::menu);

  // The room's own sign, hidden while the book is open and back when it closes.
  SceneObject& sign = scene.createObject("room sign");
  auto& label = sign.addComponent<Text>();
  label.text = "The room behind the book";
  label.fontSize = 30;
  // No text is set here; the close callback writes it.
  SceneObject& note = scene.createObject("closed note");
  note.transform().setPosition({0, -1, 0});
  auto& noteText = note.addComponent<Text>();
  noteText.fontSize = 24;
  noteText.color = {1, 0.85f, 0.4f, 1};

  // With autoStart the book opens before the first frame, so the settings below must be made here
  // in the builder.
  auto& book = addStoryBook(scene, "introduction", {0, 0, 0}, true);
  book.toggleObjects = {Ref<SceneObject>(sign)};
  if (auto* music = scene.world().findObjectOfType<AudioSource>()) book.audioToMute = Ref<AudioSource>(*music);
  // The callback holds a Ref, not a C++ reference, so it can check whether the text still exists
  // when the book closes.
  Ref<Text> noteRef(noteText);
  book.closeEvent.add([noteRef] {
    if (auto* t = noteRef.get()) t->text = "The book has closed";
    debugLog::info("bookDemo: the book has closed");
  });
}

}  // namespace

void registerStoryDemoScenes(SceneRegistry& registry) {
  registry.add("bookDemo", buildBook);
}

}  // namespace spire

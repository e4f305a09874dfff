/*
 * Shows a book by copying a viewer template, then fades it out and reports the close through
 * closeEvent. openBook saves the camera's place and moves it here, closeBook only starts the fade,
 * and update carries it through, restores the camera and destroys the copy. Books already played
 * and a missing template skip all that and fire closeEvent at once, so listeners can rely on it;
 * with no book set it does not fire. Played titles live in the world's storyMemory.
 */
#include "story/picture_book_trigger.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/state_block.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/math/mathf.h"
#include "platform/render/camera.h"
#include "platform/ui/graphics.h"
#include "story/picture_book_viewer.h"
#include "story/story_memory.h"

namespace spire {

namespace {
// The open (or fading) book of the running scenes; null when none is shown.
const StateBlock kBookBlock("book", [](World& w) -> nlohmann::json {
  // Reports the first enabled trigger with a live viewer, which includes one still fading out.
  for (auto* t : w.enabled<pictureBookTrigger>().list()) {
    auto* v = t->viewer.get();
    if (!v) continue;
    const auto* g = t->canvasGroup.get();
    return {{"title", t->book ? t->book->title : std::string()}, {"open", true}, {"page", v->currentPage},
            {"pages", v->pageCount()}, {"closing", v->closing || t->fadingOut},
            {"opacity", g ? g->alpha : 1.0f}, {"closeEvents", t->timesClosed}};
  }
  return nullptr;
});
}  // namespace

// Matched by title alone, so two triggers whose books share a title count as the same book.
bool pictureBookTrigger::played(const std::string& title) const {
  const auto& books = storyMemory::of(world()).playedBooks;
  return std::find(books.begin(), books.end(), title) != books.end();
}

void pictureBookTrigger::start() {
  if (autoStart) openBook();
}

void pictureBookTrigger::openBook() {
  if (!book) {
    debugLog::warning("pictureBookTrigger: no book to open");
    return;
  }
  if (played(book->title)) {
    // Shown before: nothing opens, but whatever waits for the book to close must still go on.
    ++timesClosed;
    closeEvent.invoke();
    return;
  }
  if (isOpen()) return;  // one viewer at a time
  const SceneObject* tmpl = viewerTemplate.get();
  if (!tmpl) {
    debugLog::error("pictureBookTrigger: no viewer template; the book closes at once");
    ++timesClosed;
    closeEvent.invoke();
    return;
  }
  for (auto& r : toggleObjects)
    if (auto* o = r.get()) o->setActive(false);
  setCamera();
  SceneObject& copy = world().instantiate(*tmpl, &object());
  copy.setActive(true);
  spawnedViewer = Ref<SceneObject>(copy);
  canvasGroup = Ref<CanvasGroup>(copy.getComponent<CanvasGroup>());
  auto* v = copy.getComponentInChildren<pictureBookViewer>();
  viewer = Ref<pictureBookViewer>(v);
  if (auto* a = audioToMute.get()) a->setEnabled(false);
  // Recorded on opening, not on closing, so a book closed early still counts as played.
  if (playOnce) storyMemory::of(world()).playedBooks.push_back(book->title);
  if (!v) {
    debugLog::error("pictureBookTrigger: the viewer template has no pictureBookViewer");
    // The normal fade still runs without a viewer, so the copy is destroyed, the muted audio comes
    // back and closeEvent fires.
    closeBook();
    return;
  }
  v->book = book;
  v->init(*this);
}

void pictureBookTrigger::setCamera() {
  Camera* cam = Camera::main(world());
  if (!cam) return;
  Transform& t = cam->transform();
  campos1 = t.position();
  camrot1 = t.rotation();
  // Only across: the camera keeps its depth, so the level stays in front of its near plane.
  const Vec3 here = transform().position();
  t.setPosition({here.x, here.y, campos1.z});
  campos2 = t.position();
  camrot2 = t.rotation();
}

void pictureBookTrigger::closeBook() {
  timer = fadeTime;
  for (auto& r : toggleObjects)
    if (auto* o = r.get()) o->setActive(true);
  fadingOut = true;
}

void pictureBookTrigger::update(float dt) {
  if (!fadingOut) return;
  timer -= dt;
  // The fraction falls from 1 to 0 as the timer runs down: with a fadeTime of 2 and 0.5 s left the
  // curve is read at 0.25. A fadeTime of 0 reads it at 0 instead of dividing by zero.
  const float level = fadeCurve.evaluate(fadeTime > 0 ? timer / fadeTime : 0);
  if (auto* g = canvasGroup.get()) g->alpha = mathf::clamp01(level);
  if (auto* v = viewer.get())
    if (auto* music = v->BGMSource.get()) music->setVolume(mathf::clamp01(level));
  if (timer < 1) {
    if (Camera* cam = Camera::main(world())) {
      // The camera travels back during the last second. At 0.25 s left it is a quarter of the way
      // from its old place to the book, and the clamp puts it exactly on the old place once the
      // timer drops below 0.
      const float k = mathf::clamp01(timer);
      cam->transform().setPosition(mathf::lerp(campos1, campos2, k));
      cam->transform().setRotation(Quat::slerp(camrot1, camrot2, k));
    }
  }
  if (timer < 0) {
    if (auto* o = spawnedViewer.get()) world().destroy(*o);
    spawnedViewer.reset();
    viewer.reset();
    canvasGroup.reset();
    if (auto* a = audioToMute.get()) a->setEnabled(true);
    fadingOut = false;
    ++timesClosed;
    // Fired last, after the references and fadingOut are reset, so a listener sees this book as
    // fully closed.
    closeEvent.invoke();
  }
}

}  // namespace spire

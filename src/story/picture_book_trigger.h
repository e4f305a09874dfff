#pragma once
// Opens a picture book in a level and closes it again: it switches listed objects off, moves
// the camera to itself, mutes the level's sound and makes the viewer; when the viewer is done it
// fades the book and its music out along a curve while the camera glides back in the last
// second, then fires its close event. A play-once book is remembered for the run: opening it
// again shows nothing and fires the close event at once, so whatever waits on it goes on.
// Runs before the first frame (autoStart) and every frame while fading.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/math/curve.h"
#include "platform/math/quat.h"
#include "platform/math/vec.h"
#include "story/picture_book.h"
#include "story/story_memory.h"

namespace spire {

class AudioSource;
class CanvasGroup;
class pictureBookViewer;

class pictureBookTrigger : public Behaviour<pictureBookTrigger> {
 public:
  // ---- scene data
  bool autoStart = true;
  std::shared_ptr<const pictureBook> book;
  Ref<SceneObject> viewerTemplate;  // a CanvasGroup at its root, a pictureBookViewer below
  bool playOnce = true;
  AnimationCurve fadeCurve{{0, 0, 0, 2}, {1, 1, 0, 0}};  // 2t - t^2
  float fadeTime = 3;
  Ref<AudioSource> audioToMute;
  std::vector<Ref<SceneObject>> toggleObjects;
  Event<> closeEvent;

  // ---- statics, kept across scenes: the titles of the play-once books the live world has shown
  static inline SessionStatic<storyMemory, std::vector<std::string>, &storyMemory::playedBooks> playedBooks;

  // ---- run time
  Ref<SceneObject> spawnedViewer;
  Ref<CanvasGroup> canvasGroup;
  Ref<pictureBookViewer> viewer;
  bool fadingOut = false;
  float timer = 2;
  Vec3 campos1, campos2;
  Quat camrot1, camrot2;
  int timesClosed = 0;  // close events fired

  void start() override;
  void update(float dt) override;
  void openBook();
  void closeBook();
  void setCamera();
  bool isOpen() const { return spawnedViewer.alive(); }
  // Whether a play-once book of this title was shown this run (the world's storyMemory).
  bool played(const std::string& title) const;
};

}  // namespace spire

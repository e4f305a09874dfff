#pragma once
// The picture book on screen: the pages lie on top of one another like loose sheets, each a
// little askew; each page's narration is typed by the dialogue manager; a page turns by itself
// a few seconds after the last step or on a tap, Previous goes back, animated pictures cycle
// their frames; after the last page the sheets are flung away by physics and the trigger fades
// the book out. Made by its trigger; the steps are calls scheduled on scaled time.
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/vec.h"
#include "platform/render/sprite.h"
#include "story/dialogue_object.h"
#include "story/picture_book.h"

namespace spire {

class AudioSource;
class Canvas;
class Image;
class dialogueManager;
class pictureBookTrigger;

class pictureBookViewer : public Behaviour<pictureBookViewer> {
 public:
  // ---- scene data
  Ref<Image> pageTemplate;      // the first page, copied for the others
  Ref<dialogueManager> dialogue;
  Ref<Canvas> canvas;           // world space, fitted to the main camera's view
  Ref<AudioSource> BGMSource;
  float pageDelay = 3;          // seconds from a step to the next automatic one
  float frameInterval = 0.8f;   // seconds per animation frame
  float closeDelay = 1;         // seconds from passing the last line to closing
  float pageScatter = 14;       // canvas units a sheet may lie off the first
  float flingSpeed = 1200;      // canvas units per second a sheet is pushed at, at most
  float sheetGravity = 10;

  // ---- run time
  std::shared_ptr<const pictureBook> book;
  Ref<pictureBookTrigger> trigger;
  dialogueObject dialogueOptions;
  std::vector<Ref<Image>> imageInstances;
  std::vector<Sprite> animatedPage;
  bool closing = false;
  int currentPage = 0;
  int currentFrame = 0;
  int spamclick = 0;

  void init(pictureBookTrigger& t);
  void initPages();
  void showPage(int p);
  void Next();
  void Previous();
  void closeBook();
  void animateImage();
  void Invokes();
  int pageCount() const { return book ? int(book->pages.size()) : 0; }

 private:
  void fitToCamera();
  void scheduleNext();
};

}  // namespace spire

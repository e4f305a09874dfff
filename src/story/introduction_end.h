#pragma once
// Closes the introduction. When the player first enters its trigger it walks the player to this
// point by script and keeps it, hides a sprite, stops the camera rig the start registered and
// plays the closing sequence; the picture book opens 6 s later, or as soon as the sequence ends
// (a skipped sequence does not wait). The book's close ends the level: the finished flag is
// stored at once and "field0-0" loads 2.5 s later. Every way through (the sequence's end, a
// skip, a book already played this run, no book at all) reaches that end exactly once.
#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace spire {

class TimelinePlayer;
class SpriteRenderer;
class pictureBookTrigger;
class playerCutscene;

class introductionEnd : public Behaviour<introductionEnd> {
 public:
  // ---- scene data
  Ref<TimelinePlayer> director;
  Ref<SpriteRenderer> sprite;
  Ref<pictureBookTrigger> bookTrigger;
  float bookDelay = 6;
  float loadDelay = 2.5f;
  float walkSpeed = 1000;
  std::string nextScene = "field0-0";

  // ---- run time
  bool ending = false;
  Ref<playerCutscene> player;
  bool bookOpened = false;
  bool leaving = false;  // endLevel has run
  double endTriggeredAt = 0;  // game time of the trigger, 0 = not yet
  double leftAt = 0;          // game time of endLevel, 0 = not yet

  void onCreate() override;
  void start() override;
  void onDestroy() override;
  void onTriggerEnter(Collider2D& other) override;
  void startBook();
  void endLevel();
  void loadMain();
};

}  // namespace spire

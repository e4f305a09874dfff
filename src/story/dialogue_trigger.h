#pragma once
// Opens a speech bubble above its spot while the player is in its trigger area. Before the first
// frame it makes the bubble from a template, hidden; the player entering opens it (typing from
// the first letter), leaving schedules the close a few seconds later, and coming back before
// then keeps it open as it is.
#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/vec.h"

namespace spire {

class ParticleSystem;
class dialogueBox;

class dialogueTrigger : public Behaviour<dialogueTrigger> {
 public:
  // ---- scene data
  Ref<SceneObject> dialogueBoxTemplate;  // holds a dialogueBox
  std::string line;
  Vec3 spawnLocation{0, 15, 0};  // the bubble's local position
  float timeVisible = 4;         // seconds the bubble stays after the player leaves
  Ref<ParticleSystem> particleSystem;

  // ---- run time
  bool boxVisible = false;
  Ref<dialogueBox> box;

  void start() override;
  void onTriggerEnter(Collider2D& other) override;
  void onTriggerExit(Collider2D& other) override;
  void openBox();
  void closeBox();
};

}  // namespace spire

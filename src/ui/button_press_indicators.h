#pragma once
// Two small marks on the level's screen that show whether the left and right inputs are held,
// for players who want to see their presses (the buttonPressIndicator setting). Hidden unless
// the setting is on; it reads the setting before its first frame and again after every pause
// menu, so switching it in the options shows at the next resume.
// Runs: start() and each menuManager::onResume read the setting; update() swaps the two sprites.
#include <optional>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/vec.h"
#include "platform/render/sprite.h"

namespace spire {

class Image;

class buttonPressIndicators : public Behaviour<buttonPressIndicators> {
 public:
  Ref<Image> left, right;
  std::optional<Sprite> held, notHeld;
  // Multiplied in, so the marks read even without sprites.
  Rgba heldColor = Rgba::white();
  Rgba notHeldColor{1, 1, 1, 0.35f};
  // What the marks show now (read by the control port).
  bool showingLeft = false, showingRight = false;

  void start() override;
  void update(float dt) override;
  void onDestroy() override;

  // Shows or hides the object by the stored setting (and stays subscribed to resumes once).
  void readSetting();
};

}  // namespace spire

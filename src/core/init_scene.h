#pragma once
// The boot: reads the save record (which also opens the cloud slot), sets the wipe colour to
// white, and once more than a second has passed and the logo has faded out, loads the
// introduction on a first start or the main menu once the introduction has been finished.
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace spire {

class pulsatingSprite;

class initScene : public Behaviour<initScene> {
 public:
  Ref<spire::pulsatingSprite> pulsatingSprite;  // the logo
  bool isLoading = false;

  void onCreate() override;
  void update(float dt) override;
  void load();

 private:
  bool warnedNoLogo_ = false;
};

}  // namespace spire

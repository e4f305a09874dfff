#pragma once
// Shows one set of objects in portrait and another in landscape; the level rules call
// toggleVisibilty when the device turns.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace spire {

class toggleVisiblityOrientation : public Behaviour<toggleVisiblityOrientation> {
 public:
  std::vector<Ref<SceneObject>> portraitObjects;
  std::vector<Ref<SceneObject>> landscapeObjects;

  void start() override;  // joins the level rules' orientation event
  void onDestroy() override;
  void toggleVisibilty(bool portrait);
};

}  // namespace spire

#pragma once
// A stand-in placed in tile or level templates: before its first frame it puts a copy of its item
// where it stands (plus an offset, with its rotation) beside it under the same parent, and goes.
// The list of candidate items only offers a choice while a level is made; the game ignores it.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/vec.h"

namespace spire {

class itemSpawner : public Behaviour<itemSpawner> {
 public:
  Ref<SceneObject> item;  // the template to place
  Vec3 offset;
  std::vector<Ref<SceneObject>> items;  // choices for level makers

  void start() override;
};

}  // namespace spire

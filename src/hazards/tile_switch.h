#pragma once
// A switch in the level for a switchable tile: when the player enters its trigger area the tile
// moves on to its next sprite and every cell of the layer that shows it is refreshed (so its
// collider follows too). It switches once per visit: the player must leave before it switches
// again.
//
// Runs: start() gives this switch a tile of its own (copies of one template would otherwise all
// switch together); the trigger messages switch it.
#include <memory>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace spire {

class SwitchableTile;
class TilemapRenderer;

class tileSwitch : public Behaviour<tileSwitch> {
 public:
  Ref<TilemapRenderer> tilemap;
  std::shared_ptr<SwitchableTile> tile;
  int presses = 0;

  void start() override;
  void onTriggerEnter(Collider2D& other) override;
  void onTriggerExit(Collider2D& other) override;

 private:
  int inside_ = 0;  // player colliders in the area
};

}  // namespace spire

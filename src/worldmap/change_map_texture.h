#pragma once
// A tile-map debug utility: before its first frame it logs the sprite of cell (1, 1) and paints
// every filled cell of its layer with the test sprite (listTiles), so a map's layout shows at a
// glance; SwitchTiles logs each cell and refreshes it. It changes this layer's cells only: the
// tile set other maps draw from is left as it is.
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/singleton.h"
#include "platform/render/sprite.h"

namespace spire {

class TilemapRenderer;

class changeMapTexture : public Behaviour<changeMapTexture> {
 public:
  static inline SelfRef<changeMapTexture> self;  // the live one, for the control port

  Ref<TilemapRenderer> tilemap;  // found on this object when not set
  Sprite test;
  int changedCells = 0;  // cells painted by the last listTiles

  void onCreate() override;
  void start() override;
  void listTiles();
  void SwitchTiles();
};

}  // namespace spire

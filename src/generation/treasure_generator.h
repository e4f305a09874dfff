#pragma once
// Scatters treasure over the tower as the generator makes tile copies: grid treasure laid over a
// fresh tile's solid shape at the grid points clear of it, and big treasure at a tile's
// bigTreasureLocation marker, each kind likelier the more rows have passed since it last showed.
// Runs inside the generator's set-up and physics steps.
#include <cstdint>
#include <vector>

#include "generation/level_generator_helper.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/vec.h"

namespace spire {

class CompositeCollider2D;
class Transform;
class levelGenerator;

class treasureGenerator : public Behaviour<treasureGenerator> {
 public:
  struct bigTreasure {
    Ref<SceneObject> templateObject;
    // After x rows without it the kind becomes possible; after y rows it is certain.
    Vec2 appearEveryXfloors{10, 20};
    int32_t lastFloor = 0;  // absolute row it last appeared at
    bool operator==(const bigTreasure& o) const {
      return templateObject == o.templateObject && appearEveryXfloors == o.appearEveryXfloors && lastFloor == o.lastFloor;
    }
  };

  // ---- settings
  std::vector<Ref<SceneObject>> treasures;  // grid treasure templates
  Vec2i spawnGrid{6, 4};
  float border = 2.56f;
  float gridTreasureSize = 2.56f;
  Ref<levelGenerator> gen;
  std::vector<bigTreasure> bigTreasures;  // in priority order

  void start() override { setUp(); }
  void setUp();

  bool placeTreasureOnGrid(CompositeCollider2D& col, float repeatRate);
  // The free grid points of a tile's collider, in the tile's own frame scaled to world size.
  std::vector<Vec2> freeGridPoints(CompositeCollider2D& col) const;
  void placeBigTreasure(Transform& parent, int32_t floor);
  SceneObject* selectBigTreasure(int32_t floor);
  SceneObject* spawnTreasure(Vec2 localPos, Transform& parent);

  template <class T>
  static void MoveToEnd(std::vector<T>& list, const T& t) {
    if (list.size() < 2) return;
    auto it = std::find(list.begin(), list.end(), t);
    if (it == list.end()) return;
    T moved = *it;
    list.erase(it);
    list.insert(list.end() - 1, std::move(moved));
  }
};

}  // namespace spire

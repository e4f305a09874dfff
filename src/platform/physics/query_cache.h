#pragma once
// What a caller that asks the physics world about nearly the same place every step keeps between
// asks (a creature's sensing circles): the colliders near it, gathered once for a box a little
// larger than the ask, used while later asks stay inside that box and nothing on the asked layers
// was made, moved, changed or removed meanwhile. The answers are those of a fresh query. A copy
// starts empty: the gathered colliders belong to the original's world and filter.
#include <cstdint>
#include <vector>

#include "platform/math/vec.h"
#include "platform/physics/layers.h"

namespace spire {

class Collider2D;
class PhysicsWorld2D;

struct QueryCache {
  QueryCache() = default;
  QueryCache(const QueryCache&) {}
  QueryCache& operator=(const QueryCache&) {
    clear();
    return *this;
  }
  void clear() {
    owner = nullptr;
    candidates.clear();
  }

  const PhysicsWorld2D* owner = nullptr;  // null: nothing gathered
  Vec2 lo, hi;                            // the box the candidates were gathered for
  uint32_t stamp = 0;                     // the asked layers' change stamp then
  QueryFilter filter;
  std::vector<Collider2D*> candidates;
  // How often asks were answered from the cache and how often they gathered afresh.
  uint32_t reused = 0, gathered = 0;
};

}  // namespace spire

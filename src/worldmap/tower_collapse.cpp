#include "worldmap/tower_collapse.h"

#include <algorithm>

namespace spire {

float collapseFade(float timer, Vec2 v) {
  const float span = v.y - v.x;
  if (!(span > 0)) return timer < v.x ? 1.0f : 0.0f;
  return 1 - std::clamp((timer - v.x) / span, 0.0f, 1.0f);
}

bool rubblePieceShows(int i, int n, float r) {
  if (n <= 0 || i < 0 || i >= n) return false;
  // Counting from one: with i / n the first piece would be gone before the sequence starts.
  return 1 - r < float(i + 1) / float(n);
}

}  // namespace spire

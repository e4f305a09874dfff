/*
 * Grid placement rebuilds the collider's geometry, lists the grid points clear of it and spawns
 * random templates there as children of the collider's object. Big treasure needs a marker in the
 * tile first, then picks a kind by how long it has been absent; lastFloor and the order of
 * bigTreasures carry that memory from one tile to the next. Both paths draw from the world's
 * random generator, so an added or skipped draw changes what follows.
 */
#include "generation/treasure_generator.h"

#include <algorithm>
#include <cmath>

#include "generation/big_treasure_location.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/composite_collider2d.h"

namespace spire {

namespace {

// Projects p onto the line through a and b and clamps t to the segment's ends. A segment of no
// length takes t = 0, which avoids dividing by zero and measures to a.
float segmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  const float len2 = ab.x * ab.x + ab.y * ab.y;
  float t = len2 > 0 ? ((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2 : 0;
  t = std::clamp(t, 0.0f, 1.0f);
  return Vec2::distance(p, a + ab * t);
}

// Whether a circle touches the solid area bounded by the rings (holes by the even-odd rule).
bool circleTouches(const std::vector<std::vector<Vec2>>& rings, Vec2 c, float r) {
  bool inside = false;
  for (const auto& ring : rings) {
    const size_t n = ring.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
      const Vec2 a = ring[i], b = ring[j];
      if (segmentDistance(c, a, b) <= r) return true;
      // Each edge that a ray going right from c crosses flips inside. Comparing both ends with the
      // same strict test counts a shared corner once and passes over horizontal edges, which would
      // divide by zero.
      if ((a.y > c.y) != (b.y > c.y) && c.x < (b.x - a.x) * (c.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
  }
  return inside;
}

// The tile's own frame: the collider's object space at its world size, unmirrored, so that a
// tile's treasure is decided the same way whether or not the tile is mirrored.
Vec2 frameScale(const Transform& t) {
  // For a mirrored tile with a world scale of -8 the second sign change gives 8, the same as for
  // its unmirrored twin.
  const Vec3 s = t.lossyScale();
  float sx = s.x;
  if (const Transform* tile = t.parent())
    if (tile->localScale().x < 0) sx = -sx;
  return {sx, s.y};
}

}  // namespace

void treasureGenerator::setUp() {
  // Absence is counted from row 0 again, so a kind with x = 10 has no chance before row 10.
  for (bigTreasure& b : bigTreasures) b.lastFloor = 0;
}

std::vector<Vec2> treasureGenerator::freeGridPoints(CompositeCollider2D& col) const {
  std::vector<Vec2> free;
  const Vec2 fs = frameScale(col.transform());
  std::vector<std::vector<Vec2>> rings;
  Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
  for (int i = 0; i < col.pathCount(); ++i) {
    std::vector<Vec2> ring = col.path(i);
    for (Vec2& v : ring) {
      v = {v.x * fs.x, v.y * fs.y};
      lo = {std::min(lo.x, v.x), std::min(lo.y, v.y)};
      hi = {std::max(hi.x, v.x), std::max(hi.y, v.y)};
    }
    // A path of fewer than three points encloses nothing and is not tested against, though its
    // points have already widened the box.
    if (ring.size() >= 3) rings.push_back(std::move(ring));
  }
  if (rings.empty()) return free;
  const Vec2 size = (hi - lo) - Vec2{border, border} * 2;
  const Vec2 origin = lo + Vec2{border, border};
  for (int r = 0; r < spawnGrid.y; ++r)
    for (int j = 0; j < spawnGrid.x; ++j) {
      // The first and last points lie on the inset box. With 6 columns, a border of 2.56 and a
      // shape 51.2 wide, size.x is 46.08 and the step 9.216, so x runs from 2.56 to 48.64 past the
      // left edge.
      const Vec2 p = origin + Vec2{size.x / static_cast<float>(spawnGrid.x - 1) * static_cast<float>(j),
                                   size.y / static_cast<float>(spawnGrid.y - 1) * static_cast<float>(r)};
      if (!circleTouches(rings, p, gridTreasureSize)) free.push_back(p);
    }
  return free;
}

bool treasureGenerator::placeTreasureOnGrid(CompositeCollider2D& col, float repeatRate) {
  col.regenerateGeometry();
  // The count is read after the geometry is rebuilt. False means the tile was passed over before a
  // random draw; true does not promise a treasure, since there may be no free point.
  if (col.shapeCount() < 2) return false;
  const std::vector<Vec2> free = freeGridPoints(col);
  Random& rng = world().random();
  for (int i = 0; i < 10; ++i) {
    const int count = static_cast<int>(free.size());
    if (i >= count) break;
    const int k = rng.rangeInt(i, count - 1);
    spawnTreasure(free[static_cast<size_t>(k)], col.transform());
    // The first piece does not depend on repeatRate; each further one does. At 0.5 a second
    // follows about half the time, and ten is the limit.
    if (rng.value() > repeatRate) break;
  }
  return true;
}

SceneObject* treasureGenerator::spawnTreasure(Vec2 localPos, Transform& parent) {
  if (treasures.empty()) return nullptr;
  const int k = world().random().rangeInt(0, static_cast<int>(treasures.size()) - 1);
  SceneObject* tmpl = treasures[static_cast<size_t>(k)].get();
  if (!tmpl) return nullptr;
  SceneObject& copy = world().instantiate(*tmpl, &parent.object());
  copy.setActive(true);
  const Vec3 s = parent.lossyScale();
  // The position and x scale are divided by the unmirrored scale, the reverse of what
  // freeGridPoints multiplied by. At scale 8 a point at 16 becomes local 2, and a mirrored tile
  // then mirrors the piece along with itself.
  const Vec2 fs = frameScale(parent);
  const Vec3 ls = copy.transform().localScale();
  // Keeps the template's own size whatever the tile's scale.
  copy.transform().setLocalScale({ls.x / fs.x, ls.y / s.y, ls.z / s.z});
  copy.transform().setLocalPosition({localPos.x / fs.x, localPos.y / s.y, 0});
  return &copy;
}

void treasureGenerator::placeBigTreasure(Transform& parent, int32_t floor) {
  // Looked up before a kind is drawn, so a tile without a marker neither uses up a kind's turn nor
  // a random number.
  bigTreasureLocation* m = parent.object().getComponentInChildren<bigTreasureLocation>();
  if (!m) return;
  SceneObject* p = selectBigTreasure(floor);
  if (!p) return;
  SceneObject& copy = world().instantiate(*p, &m->object());
  copy.setActive(true);
  // The marker carries the tile's scale (eight times the map's own): undo it, so the treasure
  // keeps its template's size and its art's pixels match the tiles'. A mirrored tile mirrors the
  // spot, never the art.
  const Vec3 s = m->transform().lossyScale();
  const Vec3 ls = copy.transform().localScale();
  auto undo = [](float l, float w) { return std::abs(w) > 1e-6f ? l / std::abs(w) : l; };
  // On a marker of x scale -8 a template of scale 1 gets -0.125, which comes out as 1 in the
  // world. A scale near zero is left undivided.
  copy.transform().setLocalScale({undo(ls.x, s.x) * (s.x < 0 ? -1.0f : 1.0f), undo(ls.y, s.y), undo(ls.z, s.z)});
}

SceneObject* treasureGenerator::selectBigTreasure(int32_t floor) {
  Random& rng = world().random();
  for (size_t i = 0; i < bigTreasures.size(); ++i) {
    bigTreasure& b = bigTreasures[i];
    const float u = rng.value();
    // With x = 10 and y = 20 the chance is 0 after 10 rows, 0.5 after 15 and 1 after 20. Kinds are
    // tried in list order and the first to win ends the search.
    const float chance = (static_cast<float>(floor - b.lastFloor) - b.appearEveryXfloors.x) /
                         (b.appearEveryXfloors.y - b.appearEveryXfloors.x);
    if (u > chance) continue;
    b.lastFloor = floor;
    // Copied out first: b refers to a slot in the vector, and MoveToEnd puts another kind into
    // that slot.
    const Ref<SceneObject> won = b.templateObject;
    MoveToEnd(bigTreasures, b);
    return won.get();
  }
  return nullptr;
}

}  // namespace spire

#pragma once
// Collision geometry of a tile layer as plain data, and the opening probe that tile-set tools use
// to check templates without building scene objects.
#include <vector>

#include "platform/tiled/tmx.h"

namespace spire::tiled {

// Name of the custom property that puts a collision shape on a physics layer. Looked up on the
// collision object, then on the tile, then on the layer; 0 when none sets it.
inline constexpr const char* kPhysicsLayerProperty = "physicsLayer";
inline constexpr int kBlockerLayer = 1;

using Polygon = std::vector<Point>;  // map pixels, y down, counter-clockwise on screen

struct ShapeGroup {
  int physicsLayer = 0;
  std::vector<Polygon> polygons;
};

// The collision shapes of every tile in the layer (flips applied, layer offset included), one
// group per physics layer: the blocker layer first, then the others in ascending order.
// Horizontal runs of identical full-width boxes are merged into one box.
std::vector<ShapeGroup> collisionGroups(const Map& map, const Layer& layer);

// Inside or on the edge (a point on the seam of two touching boxes is inside their union).
bool polygonContains(const Polygon& poly, Point p);

// The six probe points of a template of this map, in map pixels from its top-left corner, in the
// order topright, right, bottomright, bottomleft, left, topleft. mapScale is the generator's
// factor from the imported map's size to the tile size; 100 pixels make one unit.
std::vector<Point> probePoints(const Map& map, double mapScale = 8);

// The openings bit set the generator measures for this layer: groups are visited from the last to
// the first; a solid group (0, 2, 3, 4) opens each direction whose probe lies outside it, the
// blocker group closes each direction whose probe lies inside; higher layers are ignored.
int measureOpenings(const Map& map, const Layer& layer, double mapScale = 8);

// The horizontal mirror of an openings value (left <-> right and the diagonals).
int mirrorOpenings(int openings);

}  // namespace spire::tiled

#pragma once
// Collision geometry of a tile layer as plain data, for the importer and for tools that check maps
// without building scene objects.
#include <span>
#include <vector>

#include "platform/tiled/tmx.h"

namespace spire::tiled {

// Name of the custom property that puts a collision shape on a physics layer. Looked up on the
// collision object, then on the tile, then on the layer; 0 when none sets it.
inline constexpr const char* kPhysicsLayerProperty = "physicsLayer";

using Polygon = std::vector<Point>;  // map pixels, y down, counter-clockwise on screen

struct ShapeGroup {
  int physicsLayer = 0;
  std::vector<Polygon> polygons;
};

// The collision shapes of every tile in the layer (flips applied, layer offset included), one
// group per physics layer: the leading layers first in the order given, then the others in
// ascending order. Horizontal runs of identical full-width boxes are merged into one box.
std::vector<ShapeGroup> collisionGroups(const Map& map, const Layer& layer, std::span<const int> leadingLayers = {});

// Inside or on the edge (a point on the seam of two touching boxes is inside their union).
bool polygonContains(const Polygon& poly, Point p);

}  // namespace spire::tiled

/*
 * Turns the collision objects drawn on tiles into polygons in map pixels, grouped by physics
 * layer. For each cell, an object's outline is built in tile space, flipped with the cell's gid,
 * moved to the cell and given one winding. Upright boxes then wait in a per-row run that
 * neighbouring cells may lengthen, while other shapes go straight to their group. A separate point
 * test tells whether a position lies in one polygon.
 */
#include "platform/tiled/collision.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace spire::tiled {

namespace {

// Rotates about the object's own origin first and moves it into place after; the other order would
// swing it around the tile's corner. An empty result means the object has no area, and
// collisionGroups skips it.
Polygon objectPolygon(const MapObject& o) {
  Polygon p;
  switch (o.shape) {
    case ObjectShape::Rectangle:
      if (o.width <= 0 || o.height <= 0) return p;
      p = {{0, 0}, {0, o.height}, {o.width, o.height}, {o.width, 0}};
      break;
    case ObjectShape::Ellipse: {
      if (o.width <= 0 || o.height <= 0) return p;
      const int n = 16;
      for (int i = 0; i < n; ++i) {
        // The negative angle gives the ellipse the same winding as the rectangle above.
        double a = -2 * M_PI * i / n;
        p.push_back({o.width / 2 + o.width / 2 * std::cos(a), o.height / 2 + o.height / 2 * std::sin(a)});
      }
      break;
    }
    case ObjectShape::Polygon:
      if (o.points.size() < 3) return p;
      p = o.points;
      break;
    default:
      return p;  // points, lines and text have no area
  }
  if (o.rotation != 0) {
    double a = o.rotation * M_PI / 180, c = std::cos(a), s = std::sin(a);
    for (auto& q : p) q = {q.x * c - q.y * s, q.x * s + q.y * c};
  }
  for (auto& q : p) q = {q.x + o.x, q.y + o.y};
  return p;
}

// Tiled flips the diagonal first (a transpose), then horizontally and vertically.
Point flipPoint(Point p, uint32_t gid, double tw, double th) {
  // The scaling keeps a transposed point inside a tile that is not square: in a 16 by 32 tile, (4,
  // 32) becomes (16, 8).
  if (gid & kFlipD) p = {p.y * tw / th, p.x * th / tw};
  if (gid & kFlipH) p.x = tw - p.x;
  if (gid & kFlipV) p.y = th - p.y;
  return p;
}

// Compares exactly, so a rectangle that rotation leaves slightly off the axes is no box and is
// kept unmerged.
bool isAxisBox(const Polygon& p, double& x0, double& y0, double& x1, double& y1) {
  if (p.size() != 4) return false;
  x0 = x1 = p[0].x;
  y0 = y1 = p[0].y;
  for (const auto& q : p) {
    x0 = std::min(x0, q.x); x1 = std::max(x1, q.x);
    y0 = std::min(y0, q.y); y1 = std::max(y1, q.y);
  }
  for (const auto& q : p)
    if ((q.x != x0 && q.x != x1) || (q.y != y0 && q.y != y1)) return false;
  return x1 > x0 && y1 > y0;
}

// With y down, a positive result means clockwise on screen: the 0, 0 to w, h box listed down its
// left side first gives -w*h.
double signedArea(const Polygon& p) {
  double a = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const Point& u = p[i];
    const Point& v = p[(i + 1) % p.size()];
    a += u.x * v.y - v.x * u.y;
  }
  return a / 2;
}

}  // namespace

std::vector<ShapeGroup> collisionGroups(const Map& map, const Layer& layer, std::span<const int> leadingLayers) {
  std::map<int, std::vector<Polygon>> byLayer;
  int layerDefault = int(layer.properties.getInt(kPhysicsLayerProperty, 0));
  if (layer.type != LayerType::Tile) return {};
  for (int y = 0; y < layer.height; ++y) {
    // Boxes waiting to be extended along this row, per physics layer: (x0, y0, x1, y1).
    struct Run { double x0, y0, x1, y1; };
    std::map<int, Run> open;
    auto flush = [&](int phys) {
      auto it = open.find(phys);
      if (it == open.end()) return;
      const Run& r = it->second;
      byLayer[phys].push_back({{r.x0, r.y0}, {r.x0, r.y1}, {r.x1, r.y1}, {r.x1, r.y0}});
      open.erase(it);
    };
    for (int x = 0; x < layer.width; ++x) {
      uint32_t gid = layer.gid(x, y);
      const Tileset* ts = map.tilesetFor(gid);
      const TileData* td = ts ? ts->tile(int(gidTile(gid)) - ts->firstGid) : nullptr;
      std::vector<int> touched;
      if (td && td->collision) {
        double tw = ts->tileWidth, th = ts->tileHeight;
        // Tile objects are drawn bottom-aligned to their cell; so are their collision shapes.
        // In doubles: far chunks of big tiles pass the int range.
        double cx = double(layer.startX + x) * map.tileWidth + layer.offsetX + ts->offsetX;
        double cy = double(layer.startY + y + 1) * map.tileHeight - th + layer.offsetY + ts->offsetY;
        int tileDefault = int(td->properties.getInt(kPhysicsLayerProperty, layerDefault));
        for (const MapObject& o : td->collision->objects) {
          Polygon p = objectPolygon(o);
          if (p.empty()) continue;
          for (auto& q : p) {
            q = flipPoint(q, gid, tw, th);
            q = {q.x + cx, q.y + cy};
          }
          // One mirroring flip reverses the winding, two restore it; testing the area covers both
          // cases and hand-drawn polygons too.
          if (signedArea(p) > 0) std::reverse(p.begin(), p.end());
          int phys = int(o.properties.getInt(kPhysicsLayerProperty, tileDefault));
          double bx0, by0, bx1, by1;
          if (isAxisBox(p, bx0, by0, bx1, by1)) {
            auto it = open.find(phys);
            // Runs join only on exactly equal edges. With 16-pixel tiles, (0, 0, 16, 16) followed
            // by (16, 0, 32, 16) becomes one box ending at 32; a box of another height starts a
            // new run.
            if (it != open.end() && it->second.x1 == bx0 && it->second.y0 == by0 && it->second.y1 == by1) {
              it->second.x1 = bx1;
            } else {
              flush(phys);
              open[phys] = {bx0, by0, bx1, by1};
            }
            touched.push_back(phys);
            continue;
          }
          byLayer[phys].push_back(std::move(p));
        }
      }
      // A run only continues into the next cell if this cell extended it.
      std::vector<int> stale;
      // The layers to close are collected first because flush erases from the map being walked
      // here.
      for (const auto& [phys, run] : open)
        if (std::find(touched.begin(), touched.end(), phys) == touched.end()) stale.push_back(phys);
      for (int phys : stale) flush(phys);
    }
    std::vector<int> rest;
    for (const auto& [phys, run] : open) rest.push_back(phys);
    for (int phys : rest) flush(phys);
  }
  std::vector<ShapeGroup> out;
  for (int lead : leadingLayers)
    if (auto it = byLayer.find(lead); it != byLayer.end()) {
      out.push_back({lead, std::move(it->second)});
      // Taken out so the ascending pass below does not emit it again, nor a repeated entry in
      // leadingLayers.
      byLayer.erase(it);
    }
  for (auto& [phys, polys] : byLayer) out.push_back({phys, std::move(polys)});
  return out;
}

bool polygonContains(const Polygon& poly, Point p) {
  size_t n = poly.size();
  if (n < 3) return false;
  // On an edge counts as inside.
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    const Point& a = poly[j];
    const Point& b = poly[i];
    double cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    // The cross product grows with the edge's length, so the tolerance does too; the range checks
    // then reject points on the edge's line but past its ends.
    if (std::abs(cross) <= 1e-9 * (std::abs(b.x - a.x) + std::abs(b.y - a.y) + 1) &&
        p.x >= std::min(a.x, b.x) - 1e-9 && p.x <= std::max(a.x, b.x) + 1e-9 &&
        p.y >= std::min(a.y, b.y) - 1e-9 && p.y <= std::max(a.y, b.y) + 1e-9)
      return true;
  }
  bool inside = false;
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    const Point& a = poly[i];
    const Point& b = poly[j];
    // Counts crossings to the right of p. Comparing with > on both ends counts a shared vertex
    // consistently and skips horizontal edges, so the division never sees zero.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

}  // namespace spire::tiled

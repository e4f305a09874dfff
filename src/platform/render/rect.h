/*
 * Stores one corner and a size; the other corner and the centre are worked out on demand.
 */
#pragma once
// An axis-aligned rectangle: position of its minimum corner and its size.
#include "platform/math/vec.h"

namespace spire {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
  constexpr Vec2 min() const { return {x, y}; }
  constexpr Vec2 max() const { return {x + width, y + height}; }
  constexpr Vec2 size() const { return {width, height}; }
  constexpr Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // Half-open: the minimum edges count, the maximum ones do not, so a point on the edge between
  // two adjoining rects is in one.
  constexpr bool contains(Vec2 p) const {
    return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
  }
  constexpr bool operator==(const Rect&) const = default;
};

}  // namespace spire

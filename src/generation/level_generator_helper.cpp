/*
 * Does the arithmetic on six-bit opening masks and draws yes/no answers from a floor's rate bags.
 * The bags are built on first use: a draw looks up its bag, and the lookup fills the dictionary if
 * it is absent. Random draws advance the generator passed in, so changing their number or order
 * changes what later callers get.
 */
#include "generation/level_generator_helper.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/world.h"

namespace spire {

using O = openings;

// Handles one direction at a time; a combined mask such as top falls to the default and gives
// none.
openings levelGeneratorHelper::invertOpening(openings o) {
  switch (o) {
    case O::topright: return O::bottomleft;
    case O::bottomleft: return O::topright;
    case O::right: return O::left;
    case O::left: return O::right;
    case O::bottomright: return O::topleft;
    case O::topleft: return O::bottomright;
    default: return O::none;
  }
}

// Passing none as a or b makes this true, since hasFlag succeeds for none.
bool levelGeneratorHelper::hasEitherFlag(openings o, openings a, openings b) {
  return hasFlag(o, a) || hasFlag(o, b);
}

openings levelGeneratorHelper::randomOpening(Random& rng) {
  static constexpr O all[8] = {O::none, O::topright, O::right, O::bottomright,
                               O::bottomleft, O::left, O::topleft, O::top};
  return all[rng.rangeInt(0, 7)];
}

// A direction of none returns before any draw, leaving the generator untouched.
openings levelGeneratorHelper::randomOpeningInDirection(openings direction, Random& rng) {
  if (direction == O::none) return O::none;
  setAllDirection();
  auto it = std::find(allDirections.begin(), allDirections.end(), direction);
  const int32_t i = it == allDirections.end() ? -1 : static_cast<int32_t>(it - allDirections.begin());
  const int32_t s = rng.rangeInt(1, 2);
  const int32_t k = rng.rangeInt(-s, s);
  // Adding 7 keeps the index non-negative before the modulo: from topright (1) with k = -2, 6 is
  // topleft. From topleft (6), k = 1 wraps to 0, which is none.
  return allDirections[static_cast<size_t>((i + k + 7) % 7)];
}

// Each pair is swapped separately and the results joined, so left|topright becomes right|topleft.
openings levelGeneratorHelper::mirror(openings m) {
  auto swapBits = [m](O a, O b) {
    O r = O::none;
    if (hasFlag(m, a)) r |= b;
    if (hasFlag(m, b)) r |= a;
    return r;
  };
  return swapBits(O::left, O::right) | swapBits(O::bottomleft, O::bottomright) |
         swapBits(O::topleft, O::topright);
}

void levelGeneratorHelper::destroyChildren(SceneObject& parent) {
  World& w = parent.world();
  while (parent.childCount() > 0) w.destroyImmediate(*parent.child(parent.childCount() - 1));
}

std::string levelGeneratorHelper::toString(openings o) {
  static constexpr std::pair<O, const char*> names[] = {
      {O::topright, "topright"}, {O::right, "right"}, {O::bottomright, "bottomright"},
      {O::bottomleft, "bottomleft"}, {O::left, "left"}, {O::topleft, "topleft"}};
  if (o == O::none) return "none";
  // Tested before the loop, which would otherwise spell it topright|topleft; top combined with
  // further bits is still listed bit by bit.
  if (o == O::top) return "top";
  std::string out;
  for (auto [bit, name] : names) {
    if (!hasFlag(o, bit)) continue;
    if (!out.empty()) out += '|';
    out += name;
  }
  return out;
}

// Replaces any existing bags, dropping their progress. Rates changed afterwards have no effect
// until dict is reset or this runs again.
void levelGeneratorHelper::probabilityRates::init() {
  dict.emplace();
  (*dict)["useMapTiles"] = boolBag(useMapTiles, 100);
  (*dict)["connectRateHorizontal"] = boolBag(connectRateHorizontal, 100);
  (*dict)["connectRateVertical"] = boolBag(connectRateVertical, 100);
  (*dict)["extrudeTiles"] = boolBag(extrudeTiles, 100);
  (*dict)["spawnBuilder"] = boolBag(spawnBuilder, 100);
  (*dict)["facadeDecoration"] = boolBag(facadeDecoration, 100);
}

boolBag* levelGeneratorHelper::probabilityRates::bag(std::string_view target) {
  if (!dict) init();
  auto it = dict->find(target);
  if (it == dict->end()) {
    debugLog::error("Probability does not contain key: " + std::string(target));
    return nullptr;
  }
  return &it->second;
}

bool levelGeneratorHelper::probabilityRates::Next(std::string_view target, Random& rng) {
  boolBag* b = bag(target);
  return b ? b->Next(rng) : false;
}

bool levelGeneratorHelper::probabilityRates::Next(std::string_view target, int pulls, Random& rng) {
  bool any = false;
  // The draw stands left of || so that every pull happens even after a hit; swapping the operands
  // would stop drawing early. Zero pulls give false.
  for (int i = 0; i < pulls; ++i) any = Next(target, rng) || any;
  return any;
}

}  // namespace spire

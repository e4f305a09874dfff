// The openings algebra and neighbour geometry every later step relies on.
#include <gtest/gtest.h>

#include <set>

#include "generation/floor_planner.h"
#include "generation/level_generator_helper.h"

namespace spire {
namespace {

using H = levelGeneratorHelper;
using O = openings;
using levelGenerator = floorPlanner;  // the generator's static helpers live on its planning base

TEST(Openings, InvertMirrorAndFlip) {
  // Only a single direction has an opposite; none, top and combinations such as left with right
  // invert to none.
  const std::pair<O, O> inverted[] = {
      {O::topright, O::bottomleft}, {O::bottomleft, O::topright}, {O::right, O::left},
      {O::left, O::right},          {O::bottomright, O::topleft}, {O::topleft, O::bottomright},
      {O::none, O::none},           {O::top, O::none},            {O::left | O::right, O::none},
  };
  for (auto [in, out] : inverted) EXPECT_EQ(H::invertOpening(in), out) << H::toString(in);

  const std::pair<O, O> mirrored[] = {
      {O::topright | O::left, O::topleft | O::right},
      {O::top, O::top},
      {O::none, O::none},
      {O::bottomleft, O::bottomright},
      {O::bottomright | O::right | O::topright, O::bottomleft | O::left | O::topleft},
  };
  for (auto [in, out] : mirrored) {
    EXPECT_EQ(H::mirror(in), out) << H::toString(in);
    // flipOpenings handles one pair at a time, so joining the results for the three left-right
    // pairs must rebuild the full mirror. top survives because it is topleft and topright
    // together, which swap into each other.
    EXPECT_EQ(levelGenerator::flipOpenings(in, O::left, O::right) |
                  levelGenerator::flipOpenings(in, O::bottomleft, O::bottomright) |
                  levelGenerator::flipOpenings(in, O::topleft, O::topright),
              out);
  }
  // Bits other than the two swapped are dropped.
  EXPECT_EQ(levelGenerator::flipOpenings(O::left | O::topright, O::left, O::right), O::right);
}

TEST(Openings, CompareAndEitherFlag) {
  struct Case { O a, b; bool exact, mismatch; };
  // With exact set, any difference is a mismatch. Without it, only an opening in a that b lacks
  // counts, so left and right against left alone mismatch, while extra openings in b are accepted.
  const Case cases[] = {
      {O::left | O::right, O::left | O::right | O::topleft, true, true},
      {O::left | O::right, O::left | O::right | O::topleft, false, false},
      {O::left | O::right, O::left | O::right, true, false},
      {O::left | O::right, O::left, false, true},
      {O::none, O::top | O::left, false, false},
      {O::none, O::none, true, false},
      {O::none, O::right, true, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(H::compareOpenings(c.a, c.b, c.exact), c.mismatch)
        << H::toString(c.a) << " vs " << H::toString(c.b) << (c.exact ? " exact" : "");
  EXPECT_TRUE(H::hasEitherFlag(O::topleft | O::left, O::topright, O::topleft));
  EXPECT_FALSE(H::hasEitherFlag(O::left, O::topright, O::topleft));
  // topright alone does not satisfy top, which needs both of its upper openings.
  EXPECT_FALSE(H::hasEitherFlag(O::topright, O::top, O::topleft));
}

TEST(Openings, MoveCursorFollowsTheRowOffset) {
  struct Case { Vec2i from; O dir; Vec2i to; };
  // Odd rows sit half a cell to the right. From (3, 0) topleft goes to column 2 and topright to 3,
  // but from (3, 1) they go to columns 3 and 4. The result is not clamped to the grid, as (-1, 1)
  // shows, so callers must check the bounds themselves. top and none do not move the cursor.
  const Case cases[] = {
      {{3, 0}, O::topleft, {2, 1}},     {{3, 0}, O::topright, {3, 1}},
      {{3, 1}, O::topleft, {3, 2}},     {{3, 1}, O::topright, {4, 2}},
      {{3, 1}, O::bottomright, {4, 0}}, {{3, 1}, O::bottomleft, {3, 0}},
      {{3, 2}, O::bottomleft, {2, 1}},  {{3, 2}, O::bottomright, {3, 1}},
      {{3, 2}, O::left, {2, 2}},        {{3, 2}, O::right, {4, 2}},
      {{0, 0}, O::topleft, {-1, 1}},    {{3, 2}, O::top, {3, 2}},
      {{3, 2}, O::none, {3, 2}},
  };
  for (const Case& c : cases) {
    const Vec2i got = levelGenerator::moveCursor(c.from, c.dir);
    EXPECT_EQ(got, c.to) << H::toString(c.dir) << " from (" << c.from.x << ", " << c.from.y << ")";
    // Moving back along the inverted direction returns to the start.
    if (H::invertOpening(c.dir) != O::none) {
      EXPECT_EQ(levelGenerator::moveCursor(got, H::invertOpening(c.dir)), c.from);
    }
  }
}

TEST(Openings, RandomOpeningInDirectionStaysWithinTwoRingSteps) {
  // Fills the static ring of directions, so it has to run before allDirections is read.
  H::setAllDirection();
  ASSERT_EQ(H::allDirections.size(), 7u);
  EXPECT_EQ(H::allDirections[0], O::none);
  EXPECT_EQ(H::allDirections[6], O::topleft);
  // The ring wraps round its seven positions. left is at 5, so two steps either way reach 3, 4, 5,
  // 6 and 0, the last being none. From -1, top reaches -3 to 1, which wraps to 4, 5, 6, 0 and 1.
  const std::pair<O, std::set<O>> cases[] = {
      {O::topright, {O::topleft, O::none, O::topright, O::right, O::bottomright}},
      {O::left, {O::bottomright, O::bottomleft, O::left, O::topleft, O::none}},
      // top is not in the ring: it counts as position -1, between topleft and none.
      {O::top, {O::bottomleft, O::left, O::topleft, O::none, O::topright}},
  };
  for (const auto& [dir, allowed] : cases) {
    std::set<O> seen;
    Random r(17);
    // The comparison after the loop works both ways, so there must be enough rounds for each of
    // the five allowed results to turn up at least once.
    for (int i = 0; i < 400; ++i) {
      // A copy taken before the call is stepped twice by hand; equal states then prove the number
      // of draws, whatever direction came out.
      Random before = r;
      seen.insert(H::randomOpeningInDirection(dir, r));
      before.nextU32();
      before.nextU32();
      ASSERT_EQ(before.state(), r.state()) << "two draws: s, then k";
    }
    EXPECT_EQ(seen, allowed) << H::toString(dir);
  }
  Random r(1);
  const Random start = r;
  // none is returned at once without a draw, so asking for it does not disturb later random
  // choices.
  EXPECT_EQ(H::randomOpeningInDirection(O::none, r), O::none);
  EXPECT_EQ(r.state(), start.state());

  std::set<O> any;
  for (int i = 0; i < 300; ++i) any.insert(H::randomOpening(r));
  // Eight is the seven ring entries plus top, which randomOpening can return although the ring
  // leaves it out.
  EXPECT_EQ(any.size(), 8u);
  EXPECT_TRUE(any.count(O::top));
}

TEST(TileModel, ConstructorsAndDefaults) {
  const H::tile plan;
  EXPECT_EQ(plan.open, O::none);
  EXPECT_TRUE(plan.info().empty());
  H::tile tmpl(nullptr, true);
  tmpl.open = O::left | O::top;
  tmpl.id = 4;
  // The instance takes its openings, id and flipped state from the template, and path from the
  // second argument.
  const H::tileInstance cell(tmpl, true);
  EXPECT_TRUE(cell.path && cell.flipped && !cell.room && !cell.spawned && !cell.extruded);
  EXPECT_EQ(cell.open, O::left | O::top);
  EXPECT_EQ(cell.tileId, 4);
  // A default-constructed instance stands for a room cell, unlike one built from a tile, and it
  // holds no room data until some is assigned.
  const H::tileInstance roomCell;
  EXPECT_TRUE(roomCell.room);
  EXPECT_FALSE(roomCell.path || roomCell.roomData.has_value());

  // These defaults are what a caller gets for each setting it does not change, so altering one
  // changes floors planned without an explicit value.
  const H::floorSettings f;
  EXPECT_EQ(f.sidePathAmount, 20);
  EXPECT_EQ(f.roomAmount, 0);
  EXPECT_EQ(f.mainPathAmount, 1);
  EXPECT_EQ(f.horizontalBranchAmount, 0);
  EXPECT_FLOAT_EQ(f.probability.useMapTiles, 0.7f);
  EXPECT_FLOAT_EQ(f.probability.spawnBuilder, 0.1f);
}

}  // namespace
}  // namespace spire

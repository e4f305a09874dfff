// Random bags: contents, cycles, the cursor rules, and how many numbers each operation draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "generation/level_generator_helper.h"
#include "generation/random_bags.h"
#include "platform/core/log.h"

namespace spire {
namespace {

// True when `r` has drawn exactly `n` numbers since it was `start`.
bool drewExactly(const Random& r, Random start, int n) {
  // start is a by-value copy, so stepping it forward leaves the caller's generator alone.
  // Comparing states also catches draws whose results were thrown away.
  for (int i = 0; i < n; ++i) start.nextU32();
  return r.state() == start.state();
}

TEST(BoolBag, ContentsFollowFloatAccumulation) {
  struct Case { float chance; int samples; int entries; int trues; };
  // The counts depend on float rounding: a hundred additions of 0.01f stop just short of 1, which
  // leaves room for a 101st entry, while ten additions of 0.1f reach 1 and give 10. The trues
  // shift in the same way, so chance 0.25 gives 25 but 0.3 gives 31.
  const Case cases[] = {
      {0.0f, 100, 101, 0},   {0.1f, 100, 101, 11}, {0.25f, 100, 101, 25}, {0.3f, 100, 101, 31},
      {0.5f, 100, 101, 51},  {0.7f, 100, 101, 71}, {1.0f, 100, 101, 101}, {0.5f, 10, 10, 5},
  };
  for (const Case& c : cases) {
    boolBag bag(c.chance, c.samples);
    SCOPED_TRACE(testing::Message() << "chance " << c.chance << " samples " << c.samples);
    ASSERT_EQ(bag.count(), c.entries);
    EXPECT_EQ(std::count(bag.begin(), bag.end(), true), c.trues);
    // Trues first.
    EXPECT_TRUE(std::is_partitioned(bag.begin(), bag.end(), [](bool b) { return b; }));
    // The cursor starts on the last entry, so the first draw chooses from the whole bag.
    EXPECT_EQ(bag.cursor, c.entries - 1);
  }
}

TEST(BoolBag, ExtremesAndNonPositiveSamples) {
  Random r(3);
  boolBag never(0.0f, 100), always(1.0f, 100);
  // 250 calls run through two full cycles of 101 and into a third, so the restart of a cycle is
  // covered too.
  for (int i = 0; i < 250; ++i) {
    EXPECT_FALSE(never.Next(r));
    EXPECT_TRUE(always.Next(r));
  }
  // A non-positive sample count would never reach 1; it builds a one-entry bag instead.
  EXPECT_EQ(boolBag(0.5f, 0).count(), 1);
  EXPECT_EQ(boolBag(0.5f, -3).count(), 1);
}

TEST(ShuffleBag, EveryCycleReturnsEachElementOnceWithCountMinusOneDraws) {
  std::vector<int> init(9);
  std::iota(init.begin(), init.end(), 10);
  shuffleBag<int> bag{std::span<const int>(init)};
  Random r(42);
  for (int cycle = 0; cycle < 4; ++cycle) {
    const Random before = r;
    std::vector<int> seen;
    for (int i = 0; i < bag.count(); ++i) seen.push_back(bag.Next(r));
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, init) << "cycle " << cycle;
    // Nine elements cost eight draws, because the last one left in a cycle is forced.
    EXPECT_TRUE(drewExactly(r, before, bag.count() - 1)) << "cycle " << cycle;
  }
}

TEST(ShuffleBag, NextTakesTheDrawnSlotAndSwapsItToTheCursor) {
  shuffleBag<int> bag{0, 1, 2, 3, 4};
  // replay has the same seed as r, so the loop can repeat the bag's draws and apply them to model.
  Random r(7), replay(7);
  std::vector<int> model{0, 1, 2, 3, 4};
  for (int cursor = 4; cursor >= 1; --cursor) {
    const float u = replay.value();
    // With cursor 4 and u = 0.5 this is floor(0.5 * 5) = 2. The min keeps k on or below the cursor
    // should the product round up to cursor + 1.
    const int k = std::min(cursor, static_cast<int>(std::floor(u * (cursor + 1))));
    std::swap(model[k], model[cursor]);
    EXPECT_EQ(bag.Next(r), model[cursor]);
    // Comparing the whole list, not just the returned value, pins where the swapped-out element
    // went, which decides later results.
    EXPECT_EQ(bag.data, model);
  }
  EXPECT_EQ(bag.Next(r), model[0]);  // the last of a cycle, without a draw
  EXPECT_EQ(r.state(), replay.state());
}

TEST(ShuffleBag, OneElementAndEmptyBagsDrawNothing) {
  Random r(5);
  const Random start = r;
  shuffleBag<int> one{9};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(one.Next(r), 9);
  shuffleBag<int> none;
  // An empty bag yields the element type's default value, 0 for int and false for bool, and its
  // cursor of -1 is count minus one.
  EXPECT_EQ(none.Next(r), 0);
  EXPECT_EQ(none.cursor, -1);
  boolBag emptyBools;
  EXPECT_FALSE(emptyBools.Next(r));
  EXPECT_EQ(r.state(), start.state());
  // Add moves the cursor to the new last slot, so a bag that started empty becomes usable.
  none.Add(4);
  EXPECT_EQ(none.Next(r), 4);
}

TEST(ShuffleBag, ListOperationsSetTheCursor) {
  struct Case { const char* what; void (*op)(shuffleBag<int>&); int count; int cursor; };
  // Every case starts from {1, 2, 3} with the cursor moved to 0 by two draws.
  const Case cases[] = {
      {"Add", [](shuffleBag<int>& b) { b.Add(7); }, 4, 3},
      {"Insert", [](shuffleBag<int>& b) { b.Insert(1, 7); }, 4, 3},
      {"RemoveAt", [](shuffleBag<int>& b) { b.RemoveAt(0); }, 2, 1},
      {"Remove present", [](shuffleBag<int>& b) { EXPECT_TRUE(b.Remove(2)); }, 2, 1},
      {"Remove absent", [](shuffleBag<int>& b) { EXPECT_FALSE(b.Remove(9)); }, 3, 1},
      {"Clear", [](shuffleBag<int>& b) { b.Clear(); }, 0, 0},
      {"write by index", [](shuffleBag<int>& b) { b[0] = 5; }, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    shuffleBag<int> bag{1, 2, 3};
    Random r(1);
    bag.Next(r);
    bag.Next(r);
    ASSERT_EQ(bag.cursor, 0);
    // The cursor stands at 0 here, so an operation that restarts the cycle is told apart from the
    // index write, which leaves the cursor where it was.
    c.op(bag);
    EXPECT_EQ(bag.count(), c.count);
    EXPECT_EQ(bag.cursor, c.cursor);
  }
}

TEST(ShuffleBag, NextAfterClearStaysInsideTheList) {
  shuffleBag<int> bag{1, 2, 3, 4};
  bag.Clear();
  Random r(2);
  // Clear leaves the cursor at 0 with no elements, so Next has to test for an empty list rather
  // than rely on a negative cursor.
  EXPECT_EQ(bag.Next(r), 0);
  bag.Add(6);
  EXPECT_EQ(bag.Next(r), 6);
}

TEST(Shuffler, FisherYatesFromTheEnd) {
  for (int n : {0, 1, 2, 7}) {
    SCOPED_TRACE(n);
    std::vector<int> v(static_cast<size_t>(n)), model;
    std::iota(v.begin(), v.end(), 0);
    model = v;
    Random r(11), replay(11);
    const Random start = r;
    shuffler::shuffle(v, r);
    // Each pass swaps the last unsettled slot with a drawn one and then shrinks the range, so 7
    // elements take 6 draws and lists of 0 or 1 take none.
    for (int m = n; m > 1;) {
      const int k = replay.rangeInt(0, m - 1);
      --m;
      std::swap(model[m], model[k]);
    }
    EXPECT_EQ(v, model);
    EXPECT_TRUE(drewExactly(r, start, std::max(0, n - 1)));
  }
}

TEST(ProbabilityRates, BagsPerNameLazyInitAndUnknownNames) {
  levelGeneratorHelper::probabilityRates rates;
  Random r(9);
  EXPECT_FALSE(rates.dict.has_value());
  int trues = 0;
  // 101 calls are exactly one cycle of this bag, so the number of trues is fixed at 71 whatever
  // the seed, as in the 0.7 row of the boolBag table.
  for (int i = 0; i < 101; ++i) trues += rates.Next("useMapTiles", r) ? 1 : 0;
  EXPECT_EQ(trues, 71);
  ASSERT_TRUE(rates.dict.has_value());
  EXPECT_EQ(rates.dict->size(), 6u);
  for (const char* name : {"useMapTiles", "connectRateHorizontal", "connectRateVertical",
                           "extrudeTiles", "spawnBuilder", "facadeDecoration"})
    EXPECT_EQ(rates.dict->at(name).count(), 101) << name;

  LogCapture log;
  // The name differs from the known key only in the case of one letter: lookup is case-sensitive,
  // and a miss gives false and a log line.
  EXPECT_FALSE(rates.Next("useMaptiles", r));
  EXPECT_TRUE(log.contains("Probability does not contain key: useMaptiles"));

  // init() replaces the bags: the cycle starts afresh.
  rates.Next("spawnBuilder", r);
  // The draw just before moved the cursor off 100, so finding it there again shows that the bag
  // was rebuilt.
  rates.init();
  EXPECT_EQ(rates.dict->at("spawnBuilder").cursor, 100);
}

}  // namespace
}  // namespace spire

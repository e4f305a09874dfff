// The floor tile list held as ids: entries read back exactly as listed, appending the base list
// floor after floor, and the picking's regroup against a plain list doing the same erase and
// append.
#include <gtest/gtest.h>

#include <algorithm>

#include "generation/tile_list.h"
#include "platform/core/random.h"

namespace spire {
namespace {

using H = levelGeneratorHelper;
using O = openings;

H::tile make(int id, O open = O::none, bool base = false) {
  H::tile t(nullptr, false);
  t.id = id;
  t.open = open;
  t.baseTile = base;
  return t;
}

bool sameFields(const H::tile& a, const H::tile& b) {
  return a == b && a.path == b.path && a.room == b.room && a.roomOrigin == b.roomOrigin && a.marks == b.marks;
}

void expectEntries(const tileList& l, const std::vector<H::tile>& want) {
  ASSERT_EQ(l.size(), want.size());
  const std::vector<H::tile> got = l.tiles();
  for (size_t i = 0; i < want.size(); ++i) EXPECT_TRUE(sameFields(got[i], want[i])) << "entry " << i;
}

TEST(TileList, EntriesReadBackAsListedAndRepeatsShareAnId) {
  H::tile onPath = make(2, O::left);
  onPath.path = true;  // alike as a template, yet not the same entry
  const std::vector<H::tile> plain{make(1), make(2, O::left), make(1), onPath, make(3, O::top, true), make(2, O::left)};
  const tileList l(plain);
  expectEntries(l, plain);
  EXPECT_EQ(l.table().size(), 4u);
  EXPECT_EQ(l.ids()[0], l.ids()[2]);
  EXPECT_EQ(l.ids()[1], l.ids()[5]);
  EXPECT_NE(l.ids()[1], l.ids()[3]);
  EXPECT_EQ(l.keyOf(l.ids()[4]), static_cast<uint32_t>(O::top) | tileList::kBaseKey);
  EXPECT_TRUE(l.hasKey(static_cast<uint32_t>(O::left)));
  EXPECT_FALSE(l.hasKey(static_cast<uint32_t>(O::left) | tileList::kBaseKey));
  // Compared as templates, the path flag does not count.
  EXPECT_TRUE(l == tileList({make(1), make(2, O::left), make(1), make(2, O::left), make(3, O::top, true), make(2, O::left)}));
  EXPECT_FALSE(l == tileList({make(1), make(2, O::left)}));
}

TEST(TileList, AppendingTheBaseListFloorAfterFloor) {
  tileList map{make(10, O::right), make(11, O::left)};
  tileList base{make(1, O::none, true), make(2, O::top, true), make(1, O::none, true)};
  std::vector<H::tile> want = map.tiles();
  for (int floor = 0; floor < 3; ++floor) {
    map.append(base);
    for (const H::tile& t : base) want.push_back(t);
  }
  // A different base list appended to the same list: nothing carried over from the last one.
  tileList other{make(2, O::top, true), make(7, O::left, true)};
  map.append(other);
  for (const H::tile& t : other) want.push_back(t);
  map.append(map);
  want.insert(want.end(), want.begin(), want.end());
  expectEntries(map, want);
  EXPECT_EQ(map.table().size(), 5u);
}

TEST(TileList, RegroupMatchesAPlainEraseAndAppend) {
  Random r(11);
  std::vector<H::tile> plain;
  for (int i = 0; i < 40; ++i) plain.push_back(make(i % 9, static_cast<O>(i % 5)));
  tileList l(plain);
  // Rounds of picks: the gone places are drawn near the front, in the middle, at the very front
  // and at the last place; the tail is the gone entries in a new order. Over many rounds the
  // freed front outgrows the list and is given back.
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE(testing::Message() << "round " << round);
    const int n = static_cast<int>(plain.size());
    std::vector<size_t> gone;
    const int count = r.rangeInt(0, 6);
    for (int c = 0; c < count; ++c) {
      const int kind = r.rangeInt(0, 3);
      const int at = kind == 0 ? r.rangeInt(0, std::min(n - 1, 5)) : kind == 1 ? r.rangeInt(0, n - 1) : kind == 2 ? 0 : n - 1;
      if (std::find(gone.begin(), gone.end(), static_cast<size_t>(at)) == gone.end()) gone.push_back(static_cast<size_t>(at));
    }
    std::sort(gone.begin(), gone.end());
    std::vector<tileList::id> tail;
    std::vector<H::tile> tailTiles;
    for (size_t i = gone.size(); i-- > 0;) {
      tail.push_back(l.ids()[gone[i]]);
      tailTiles.push_back(plain[gone[i]]);
    }
    // Every few rounds the list also grows, as a floor list does.
    if (round % 7 == 0) tail.push_back(l.ids()[0]), tailTiles.push_back(plain[0]);

    std::vector<H::tile> next;
    for (size_t i = 0; i < plain.size(); ++i)
      if (!std::binary_search(gone.begin(), gone.end(), i)) next.push_back(plain[i]);
    next.insert(next.end(), tailTiles.begin(), tailTiles.end());
    l.regroup(gone, tail);
    plain = next;
    expectEntries(l, plain);
    if (testing::Test::HasFailure()) return;
  }
}

}  // namespace
}  // namespace spire

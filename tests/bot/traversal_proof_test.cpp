// The traversal proof over the committed tile sets: every template, mirrored and not, can be
// passed from each opening the route planner joins into it to each it leaves by, with the game's
// own player. One test per set, so the sets run side by side.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/log.h"
#include "support/traversal_proof.h"

namespace spire {
namespace {

struct setCase {
  const char* set;
  bool soundOnly;  // every way found must hold a frame either side
};

void proveSet(const setCase& c) {
  LogCapture quiet;
  traversalProof proof;
  int pairs = 0, framePerfect = 0, row = 1;
  for (const traversalProof::piece& p : proof.pieces()) {
    if (p.label.rfind(std::string(c.set) + "/", 0) != 0) continue;
    for (const proofRow& r : proof.prove(p, row++)) {
      SCOPED_TRACE(r.piece + " " + r.entry + " -> " + r.exit);
      ++pairs;
      EXPECT_TRUE(r.reached) << "no way found in " << r.tries << " moves";
      if (r.reached && r.framePerfect) {
        ++framePerfect;
        if (c.soundOnly) ADD_FAILURE() << "only a frame-perfect way: " << r.inputs;
      }
    }
  }
  EXPECT_GT(pairs, 150);
  ::testing::Test::RecordProperty("framePerfect", framePerfect);
}

TEST(TraversalProof, EveryStoneTemplatePairIsPassableWithRoomForError) { proveSet({"stone", true}); }
TEST(TraversalProof, EveryGardenTemplatePairIsPassableWithRoomForError) { proveSet({"garden", true}); }
// A few base pairs (top-right gaps) are so far passed only with a move timed to the frame; the
// proof tool lists them (spire-traverse --only base/).
TEST(TraversalProof, EveryBaseTemplatePairIsPassable) { proveSet({"base", false}); }

}  // namespace
}  // namespace spire

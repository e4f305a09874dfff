// The traversal proof over the committed tile sets: every template, mirrored and not, can be
// passed from each opening the route planner joins into it to each it leaves by, with the game's
// own player. One test per set, so the sets run side by side.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/physics/collider2d.h"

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

// The proof must see a way that is not there: the same template with its top-right gap shut by a
// box cannot be left upwards, while it can still be crossed from side to side.
TEST(TraversalProof, AShutGapIsReportedAsNotReached) {
  LogCapture quiet;
  traversalProof proof;
  proof.checkFrames = false;
  std::optional<traversalProof::piece> found;
  for (const traversalProof::piece& p : proof.pieces())
    if (p.label == "base/tr+r+l") found = p;
  ASSERT_TRUE(found);
  traversalProof::piece shut = *found;
  SceneObject* tmpl = shut.tile.obj.get();
  ASSERT_TRUE(tmpl);
  SceneObject& copy = proof.world().instantiate(*tmpl, tmpl->parent());
  // Tiles 12-17 of the top two rows, in the imported map's units (100 pixels each, y down).
  SceneObject& lid = proof.world().createObject("lid", &copy);
  lid.transform().setLocalPosition({2.4f, -0.16f, 0});
  lid.addComponent<BoxCollider2D>().setSize({0.96f, 0.32f});
  shut.tile.obj = Ref<SceneObject>(copy);
  int up = 0, side = 0;
  for (const proofRow& r : proof.prove(shut, 1)) {
    SCOPED_TRACE(r.entry + " -> " + r.exit);
    if (r.exit == "out topright") {
      ++up;
      EXPECT_FALSE(r.reached) << r.inputs;
    } else {
      ++side;
      EXPECT_TRUE(r.reached);
    }
  }
  EXPECT_EQ(up, 2);    // in from either side
  EXPECT_EQ(side, 2);  // across, both ways
}

}  // namespace
}  // namespace spire

// Per-world session parts and the statics that forward to the live one: two worlds never share
// a value, a new world's part starts from the live one, and the statics follow the world that
// runs.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/scene_object.h"
#include "platform/core/session.h"
#include "platform/core/singleton.h"

namespace spire {
namespace {

class testSession : public SessionPart<testSession> {
 public:
  int hearts = 0;
};
struct holder {
  static inline SessionStatic<testSession, int, &testSession::hearts> hearts;
};

TEST(Session, WorldsKeepTheirOwnValuesAndTheStaticFollowsTheWorldThatRuns) {
  holder::hearts = 4;  // no world has a part yet: the standing part keeps it
  World game;
  testSession& mine = testSession::of(game);
  EXPECT_EQ(mine.hearts, 4) << "a new part starts from the live one";
  holder::hearts -= 1;
  EXPECT_EQ(mine.hearts, 3);

  auto rehearsal = std::make_unique<World>();
  testSession& theirs = testSession::of(*rehearsal);
  EXPECT_EQ(theirs.hearts, 3);
  rehearsal->frame(0.02f);
  holder::hearts = 0;  // the rehearsal runs: its part is the live one
  EXPECT_EQ(theirs.hearts, 0);
  EXPECT_EQ(mine.hearts, 3) << "the game's part is not touched";

  game.frame(0.02f);
  EXPECT_EQ(holder::hearts.get(), 3);
  rehearsal->frame(0.02f);
  rehearsal.reset();  // with the rehearsal gone the game's part is live again, frame or not
  EXPECT_EQ(holder::hearts.get(), 3);
  holder::hearts = holder::hearts;  // a forward assigned to itself keeps its value
  EXPECT_EQ(mine.hearts, 3);
}

class testManager : public Behaviour<testManager> {
 public:
  static inline SelfRef<testManager> self;
  void onCreate() override { claimLatest(self, this); }
};

// A manager made in a second world takes the role there, not in the world that is playing.
TEST(Session, EachWorldKeepsItsOwnManagers) {
  World game;
  testManager& mine = game.createObject("manager").addComponent<testManager>();
  game.frame(0.02f);
  EXPECT_EQ(testManager::self.get(), &mine);
  auto rehearsal = std::make_unique<World>();
  testManager& theirs = rehearsal->createObject("manager").addComponent<testManager>();
  EXPECT_EQ(selfSlot<testManager>::of(game).self.get(), &mine) << "the latest in another world takes nothing here";
  EXPECT_EQ(selfSlot<testManager>::of(*rehearsal).self.get(), &theirs);
  game.frame(0.02f);
  EXPECT_EQ(testManager::self.get(), &mine);
  rehearsal->frame(0.02f);
  EXPECT_EQ(testManager::self.get(), &theirs);
  rehearsal.reset();
  EXPECT_EQ(testManager::self.get(), &mine);
}

}  // namespace
}  // namespace spire

// Per-world session parts and the statics that forward to the live one: two worlds never share
// a value, a new world's part starts from the live one, and the statics follow the world that
// runs.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/core/event.h"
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

class firstManager : public Behaviour<firstManager> {
 public:
  static inline SelfRef<firstManager> self;
  void onCreate() override { claimFirst(self, this); }
};

// A second world's slot starts empty, not as a copy of the playing world's: claimFirst there
// finds no holder and its own manager takes the role, while the game keeps its own.
TEST(Session, ASecondWorldsManagerSlotStartsEmpty) {
  World game;
  firstManager& mine = game.createObject("manager").addComponent<firstManager>();
  game.frame(0.02f);
  ASSERT_EQ(firstManager::self.get(), &mine);
  auto rehearsal = std::make_unique<World>();
  EXPECT_EQ(firstManager::self.in(*rehearsal), nullptr);
  firstManager& theirs = rehearsal->createObject("manager").addComponent<firstManager>();
  EXPECT_EQ(firstManager::self.in(*rehearsal), &theirs) << "the new world's slot started with the game's manager";
  EXPECT_EQ(firstManager::self.get(), &theirs);
  EXPECT_EQ(firstManager::self.in(game), &mine);
  game.frame(0.02f);
  EXPECT_EQ(firstManager::self.get(), &mine);
  rehearsal.reset();
  EXPECT_EQ(firstManager::self.get(), &mine);
}

class signalSession : public SessionPart<signalSession> {
 public:
  static constexpr bool kCopiesLive = false;
  Event<int> changed;
  std::optional<std::string> name;
};
struct signalHolder {
  static inline SessionEvent<signalSession, Event<int>, &signalSession::changed> changed;
  static inline SessionStatic<signalSession, std::optional<std::string>, &signalSession::name> name;
};

// Listeners and values of a part that starts empty stay with their world; the forwards read
// class values through as a plain static would (->, *, if, reset).
TEST(Session, APartThatStartsEmptyKeepsListenersAndValuesInItsWorld) {
  World game;
  signalSession::of(game);
  int heard = 0;
  signalHolder::changed.add(&heard, [&heard](int n) { heard += n; });
  signalHolder::name = std::string("tower0");
  EXPECT_TRUE(signalHolder::name);
  EXPECT_EQ(signalHolder::name->size(), 6u);
  EXPECT_EQ(*signalHolder::name, "tower0");

  auto rehearsal = std::make_unique<World>();
  signalSession& theirs = signalSession::of(*rehearsal);
  EXPECT_EQ(theirs.changed.size(), 0u) << "a listener of the game's world was copied";
  EXPECT_FALSE(signalHolder::name) << "the new part is live and starts empty";
  signalHolder::changed.invoke(5);
  EXPECT_EQ(heard, 0);
  rehearsal.reset();
  signalHolder::changed(2);
  EXPECT_EQ(heard, 2);
  EXPECT_TRUE(signalHolder::changed.contains(&heard));
  signalHolder::changed.remove(&heard);
  signalHolder::name.reset();
  EXPECT_EQ(signalHolder::changed.size(), 0u);
  EXPECT_FALSE(signalSession::of(game).name.has_value());
}

}  // namespace
}  // namespace spire

/*
 * Checks an event whose listeners change while it is being invoked, and static references that
 * components claim in onCreate and that read as absent once their object is destroyed.
 */
#include <gtest/gtest.h>

#include "platform/core/event.h"
#include "platform/core/singleton.h"
#include "platform/core/world.h"

namespace spire {
namespace {

TEST(Events, KeyedListenersAreNeverAddedTwiceAndRemovalDuringInvokeIsSafe) {
  Event<int> e;
  std::vector<int> seen;
  int owner = 0;
  e.add(&owner, [&](int v) { seen.push_back(v); });
  e.add(&owner, [&](int v) { seen.push_back(v * 100); });  // same key: ignored
  // Invoke(1) reaches the keyed listener first and then this one, giving 1 and -1. This one
  // removes the other, so invoke(2) adds only -2.
  int id = e.add([&](int v) {
    seen.push_back(-v);
    e.remove(&owner);
  });
  e.invoke(1);
  e.invoke(2);
  EXPECT_EQ(seen, (std::vector<int>{1, -1, -2}));
  e.remove(id);
  EXPECT_EQ(e.size(), 0u);
}

class manager : public Behaviour<manager> {
 public:
  // Static, so the claims outlive any single World, and a destroyed holder must not block the next
  // claimant.
  static inline Ref<manager> first;
  static inline Ref<manager> latest;
  void onCreate() override {
    claimFirst(first, this);
    claimLatest(latest, this);
  }
};

TEST(Singletons, FirstKeepsLatestTakesDestroyedCountsAsAbsent) {
  World w;
  SceneObject& a = w.createObject("a");
  auto& ma = a.addComponent<manager>();
  auto& mb = w.createObject("b").addComponent<manager>();
  EXPECT_EQ(manager::first.get(), &ma);
  EXPECT_EQ(manager::latest.get(), &mb);
  w.destroyImmediate(a);
  EXPECT_FALSE(manager::first.alive());
  auto& mc = w.createObject("c").addComponent<manager>();
  EXPECT_EQ(manager::first.get(), &mc);  // the role was free again
}

}  // namespace
}  // namespace spire

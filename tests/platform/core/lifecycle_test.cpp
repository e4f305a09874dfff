#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "recorder.h"

namespace spire {
namespace {

using test::recorder;
using test::Trace;

recorder& addRecorder(SceneObject& o, Trace& t, const std::string& id) {
  auto& r = o.addComponent<recorder>();
  r.trace = &t;
  r.id = id;
  return r;
}

TEST(Lifecycle, HooksRunInFrameOrder) {
  Trace t;  // outlives the world, whose teardown still reports
  World w;
  SceneObject& o = w.createObject("o");
  // onCreate and onEnable run when the component is added; trace is set afterwards, so add by hand.
  auto& r = o.addComponent<recorder>();
  r.trace = &t;
  r.id = "a";
  w.frame(0.02f);  // exactly one fixed step
  EXPECT_EQ(t.joined(), "a.start a.fixed a.update a.late");
  t.calls.clear();
  w.frame(0.01f);  // no fixed step this frame
  EXPECT_EQ(t.joined(), "a.update a.late");
}

TEST(Lifecycle, InactiveObjectsGetNothingAndCreateRunsAtFirstActivation) {
  Trace t;  // outlives the world, whose teardown still reports
  World w;
  SceneObject& parent = w.createObject("parent");
  parent.setActive(false);
  SceneObject& child = w.createObject("child", &parent);
  addRecorder(child, t, "c");
  w.frame(0.02f);
  EXPECT_TRUE(t.calls.empty());
  EXPECT_FALSE(child.activeInHierarchy());

  parent.setActive(true);
  EXPECT_EQ(t.joined(), "c.create c.enable");
  w.frame(0.02f);
  EXPECT_EQ(t.joined(), "c.create c.enable c.start c.fixed c.update c.late");

  t.calls.clear();
  parent.setActive(false);
  parent.setActive(true);
  w.frame(0.0f);
  // onCreate and start are once only.
  EXPECT_EQ(t.joined(), "c.disable c.enable c.update c.late");
}

TEST(Lifecycle, DisabledComponentsSkipUpdatesButObjectsStayActive) {
  Trace t;  // outlives the world, whose teardown still reports
  World w;
  SceneObject& o = w.createObject("o");
  auto& r = addRecorder(o, t, "a");
  w.frame(0.02f);
  t.calls.clear();
  r.setEnabled(false);
  w.frame(0.02f);
  EXPECT_EQ(t.joined(), "a.disable");
  r.setEnabled(true);
  w.frame(0.0f);
  EXPECT_EQ(t.joined(), "a.disable a.enable a.update a.late");
}

TEST(Lifecycle, ComponentDisabledBeforeItsFirstFrameStartsWhenEnabled) {
  Trace t;  // outlives the world, whose teardown still reports
  World w;
  SceneObject& o = w.createObject("o");
  auto& r = addRecorder(o, t, "a");
  r.setEnabled(false);
  w.frame(0.0f);
  EXPECT_EQ(t.joined(), "a.disable");
  r.setEnabled(true);
  w.frame(0.0f);
  EXPECT_EQ(t.joined(), "a.disable a.enable a.start a.update a.late");
}

TEST(Lifecycle, DestroyIsDeferredToFrameEndOrImmediate) {
  Trace t;  // outlives the world, whose teardown still reports
  World w;
  SceneObject& parent = w.createObject("p");
  SceneObject& a = w.createObject("a", &parent);
  SceneObject& b = w.createObject("b", &parent);
  auto& ra = addRecorder(a, t, "a");
  ra.logFrames = false;
  Ref<SceneObject> refA(a), refB(b);
  Ref<recorder> compA(ra);

  w.destroy(a);
  EXPECT_TRUE(refA.alive());  // still there until the frame ends
  EXPECT_EQ(parent.childCount(), 2u);
  w.frame(0.0f);
  EXPECT_FALSE(refA.alive());
  EXPECT_FALSE(compA.alive());
  EXPECT_EQ(parent.childCount(), 1u);
  EXPECT_EQ(t.joined(), "a.start a.disable a.destroy");

  w.destroyImmediate(b);
  EXPECT_FALSE(refB.alive());
  EXPECT_EQ(parent.childCount(), 0u);
}

TEST(Lifecycle, DelayedDestroyWaitsForScaledTime) {
  World w;
  SceneObject& o = w.createObject("o");
  Ref<SceneObject> r(o);
  w.destroy(o, 0.5f);
  for (int i = 0; i < 5; ++i) w.frame(0.1f);  // 0.5 s reached at the end of the fifth frame
  EXPECT_FALSE(r.alive());

  SceneObject& frozen = w.createObject("frozen");
  Ref<SceneObject> fr(frozen);
  w.destroy(frozen, 0.1f);
  w.setTimeScale(0);
  for (int i = 0; i < 10; ++i) w.frame(0.1f);
  EXPECT_TRUE(fr.alive());
}

TEST(Lifecycle, DestroyedComponentReadsAbsentAndIsNotCalled) {
  Trace t;  // outlives the world, whose teardown still reports
  World w;
  SceneObject& o = w.createObject("o");
  auto& r = addRecorder(o, t, "a");
  Ref<recorder> ref(r);
  w.destroyImmediate(r);
  EXPECT_FALSE(ref.alive());
  EXPECT_EQ(o.getComponent<recorder>(), nullptr);
  w.frame(0.02f);
  EXPECT_EQ(t.joined(), "a.disable a.destroy");
}

TEST(Hierarchy, ReparentKeepsWorldOrLocalValues) {
  World w;
  SceneObject& p = w.createObject("p");
  p.transform().setLocalPosition({10, 0, 0});
  p.transform().setLocalScale({2, 2, 1});
  p.transform().setLocalEulerAngles({0, 0, 90});
  SceneObject& c = w.createObject("c");
  c.transform().setLocalPosition({1, 2, 0});

  c.setParent(&p, true);
  Vec3 wp = c.transform().position();
  EXPECT_NEAR(wp.x, 1, 1e-4);
  EXPECT_NEAR(wp.y, 2, 1e-4);
  // Inside p: rotated by 90 and scaled by 2, so local = R^-1 (world - 10,0) / 2.
  EXPECT_NEAR(c.transform().localPosition().x, 1.0f, 1e-4);
  EXPECT_NEAR(c.transform().localPosition().y, 4.5f, 1e-4);

  SceneObject& d = w.createObject("d");
  d.transform().setLocalPosition({1, 0, 0});
  d.setParent(&p, false);
  Vec3 dp = d.transform().position();  // (10,0) + R90 * (2, 0) = (10, 2)
  EXPECT_NEAR(dp.x, 10, 1e-4);
  EXPECT_NEAR(dp.y, 2, 1e-4);
  EXPECT_NEAR(d.transform().lossyScale().x, 2, 1e-5);
}

// An object's onCreate finds, by tag or name, objects of its scene created after it and not yet
// brought to life, but never switched-off or destroyed ones.
struct finder : Behaviour<finder> {
  SceneObject* byTag = nullptr;
  SceneObject* byName = nullptr;
  size_t tagged = 0;
  void onCreate() override {
    byTag = world().findWithTag("Player");
    byName = world().find("later");
    tagged = world().findAllWithTag("Player").size();
  }
};

TEST(Hierarchy, LookupsDuringASceneBuildSeeObjectsNotYetAlive) {
  auto reg = std::make_shared<SceneRegistry>();
  reg->add("level", [](Scene& s) {
    s.createObject("rig").addComponent<finder>();
    SceneObject& off = s.createObject("off");
    off.setTag("Player");
    off.setActive(false);
    SceneObject& group = s.createObject("group");
    SceneObject& later = s.createObject("later", &group);
    later.setTag("Player");
  });
  World w(reg);
  w.loadSceneNow("level");
  const finder* f = w.find("rig")->getComponent<finder>();
  ASSERT_NE(f->byTag, nullptr);
  EXPECT_EQ(f->byTag->name(), "later");
  EXPECT_EQ(f->byName, f->byTag);
  EXPECT_EQ(f->tagged, 1u);
  SceneObject* later = w.find("later");
  w.destroyImmediate(*later);
  EXPECT_EQ(w.findWithTag("Player"), nullptr);
}

TEST(Hierarchy, SiblingOrderAndLookups) {
  World w;
  SceneObject& root = w.createObject("root");
  SceneObject& a = w.createObject("a", &root);
  SceneObject& b = w.createObject("b", &root);
  SceneObject& c = w.createObject("c", &root);
  c.setAsFirstSibling();
  EXPECT_EQ(root.child(0), &c);
  EXPECT_EQ(root.child(1), &a);
  EXPECT_EQ(b.siblingIndex(), 2);
  b.setTag("Player");
  EXPECT_EQ(w.findWithTag("Player"), &b);
  b.setActive(false);
  EXPECT_EQ(w.findWithTag("Player"), nullptr);
  EXPECT_EQ(w.find("a"), &a);

  auto& r1 = a.addComponent<test::recorder>();
  auto& r2 = b.addComponent<test::recorder>();
  EXPECT_EQ(root.getComponentInChildren<test::recorder>(), &r1);
  EXPECT_EQ(root.getComponentsInChildren<test::recorder>().size(), 1u);  // b is inactive
  EXPECT_EQ(root.getComponentsInChildren<test::recorder>(true).size(), 2u);
  (void)r2;
}

}  // namespace
}  // namespace spire

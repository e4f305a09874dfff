// The world's indexes that stand in for walks of the scene: objects by tag, enabled components by
// type, and the frame loop's lists of components by the hooks they override. Each must answer
// as a walk of the scenes would, through creation, copies, re-tagging, deactivation and destroys.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/world.h"

namespace spire {
namespace {

// What the tag lookups answered before the index: a walk in scene and hierarchy order over the
// objects active by their own flags.
void walk(SceneObject& o, std::string_view tag, std::vector<SceneObject*>& out) {
  if (!o.activeSelf() || o.destroyed()) return;
  if (o.tag() == tag) out.push_back(&o);
  for (size_t i = 0; i < o.childCount(); ++i) walk(*o.child(i), tag, out);
}
std::vector<SceneObject*> walked(World& w, std::string_view tag) {
  std::vector<SceneObject*> out;
  for (Scene* s : w.loadedScenes())
    for (SceneObject* r : s->rootObjects()) walk(*r, tag, out);
  return out;
}

TEST(TagIndex, AnswersInTheOrderAWalkWould) {
  World w;
  Scene& first = w.createScene("first");
  Scene& second = w.createScene("second");
  SceneObject& a = w.createObjectIn(second, "a");
  SceneObject& b = w.createObjectIn(first, "b");
  SceneObject& bChild = w.createObject("b child", &b);
  SceneObject& c = w.createObjectIn(first, "c");
  SceneObject& tmpl = w.createObjectIn(w.templates(), "template");
  w.createObject("template child", &tmpl).setTag("Enemy");
  tmpl.setTag("Enemy");

  struct Step {
    const char* what;
    std::function<void()> change;
  } steps[] = {
      {"tagged out of hierarchy order", [&] { a.setTag("Enemy"); c.setTag("Enemy"); bChild.setTag("Enemy"); }},
      {"a later sibling moved first", [&] { c.setAsFirstSibling(); }},
      {"a copy of a tagged template", [&] { w.instantiate(tmpl, &b); }},
      {"an inactive parent hides its subtree", [&] { b.setActive(false); }},
      {"active again", [&] { b.setActive(true); }},
      {"re-tagged away and back", [&] { c.setTag("Friend"); a.setTag("Untagged"); a.setTag("Enemy"); }},
      {"destroyed", [&] { w.destroyImmediate(bChild); }},
      {"a tagged object re-parented under another scene's root", [&] { c.setParent(&a); }},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.change();
    EXPECT_EQ(w.findAllWithTag("Enemy"), walked(w, "Enemy"));
    std::vector<SceneObject*> all = walked(w, "Enemy");
    EXPECT_EQ(w.findWithTag("Enemy"), all.empty() ? nullptr : all.front());
    EXPECT_EQ(w.findAllWithTag("Friend"), walked(w, "Friend"));
  }
}

TEST(TagIndex, ManyShortLivedTaggedCopiesLeaveOnlyTheLiveOne) {
  World w;
  SceneObject& tmpl = w.createObjectIn(w.templates(), "tile");
  tmpl.setTag("pause");
  for (int i = 0; i < 5000; ++i) w.destroyImmediate(w.instantiate(tmpl));
  SceneObject& kept = w.instantiate(tmpl);
  EXPECT_EQ(w.findAllWithTag("pause"), std::vector<SceneObject*>{&kept});
}

class plain : public Behaviour<plain> {};
class counted : public Behaviour<counted> {
 public:
  int updates = 0;
  void update(float) override { ++updates; }
};
// Takes its update from the base: the loop must still call it.
class countedChild : public Behaviour<countedChild, counted> {};
class fixedOnly : public Behaviour<fixedOnly> {
 public:
  int fixedSteps = 0;
  void fixedUpdate(float) override { ++fixedSteps; }
};

TEST(EnabledRegistry, FollowsEnablesDisablesAndDestroysFromWheneverItIsFirstAsked) {
  World w;
  SceneObject& root = w.createObject("root");
  counted& early = w.createObject("early", &root).addComponent<counted>();
  countedChild& child = w.createObject("child").addComponent<countedChild>();
  w.createObject("plain").addComponent<plain>();
  auto listed = [&] { return w.enabled<counted>().list(); };
  EXPECT_EQ(listed(), (std::vector<counted*>{&early, &child}));  // built from what exists

  counted& late = w.createObject("late").addComponent<counted>();
  early.setEnabled(false);
  EXPECT_EQ(listed(), (std::vector<counted*>{&child, &late}));
  early.setEnabled(true);
  root.setActive(false);
  EXPECT_EQ(listed(), (std::vector<counted*>{&child, &late}));
  root.setActive(true);
  w.destroyImmediate(child.object());
  EXPECT_EQ(listed(), (std::vector<counted*>{&late, &early}));  // the order they were enabled
  w.destroyImmediate(late);
  EXPECT_EQ(listed(), std::vector<counted*>{&early});
}

TEST(FrameHooks, OnlyTheHooksATypeHasAreCalledAndInheritedOnesCount) {
  World w;
  counted& a = w.createObject("a").addComponent<counted>();
  countedChild& b = w.createObject("b").addComponent<countedChild>();
  fixedOnly& f = w.createObject("f").addComponent<fixedOnly>();
  EXPECT_EQ(plain().frameHooks(), 0u);
  EXPECT_EQ(b.frameHooks(), unsigned(Component::kUpdateHook));
  EXPECT_EQ(f.frameHooks(), unsigned(Component::kFixedUpdateHook));
  for (int i = 0; i < 6; ++i) w.frame(0.02f);
  EXPECT_EQ(a.updates, 6);
  EXPECT_EQ(b.updates, 6);
  EXPECT_EQ(f.fixedSteps, 6);
  // A destroy between frames leaves the lists whole for those that stay.
  w.destroyImmediate(a.object());
  w.frame(0.02f);
  EXPECT_EQ(b.updates, 7);
  EXPECT_EQ(f.fixedSteps, 7);
}

struct lateJoiner : WorldSystem {
  int order() const override { return -1; }  // sorts before the system that adds it
};
struct stepCounter : WorldSystem {
  int steps = 0;
  void fixedStep(World& w, float) override {
    ++steps;
    w.getOrAddSystem<lateJoiner>();  // the first use of a world's service, from within a phase
  }
};

TEST(FrameHooks, ASystemAddedDuringAPhaseDoesNotRunAnotherTwice) {
  World w;
  stepCounter& counter = w.addSystem<stepCounter>();
  w.frame(0.02f);
  EXPECT_EQ(counter.steps, 1);
  w.frame(0.02f);
  EXPECT_EQ(counter.steps, 2);
}

}  // namespace
}  // namespace spire

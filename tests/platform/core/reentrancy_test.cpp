// Hooks that destroy, deactivate or reload what the engine is walking at that moment.
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/world.h"
#include "recorder.h"

namespace spire {
namespace {

using test::recorder;
using test::Trace;

// Runs a callback from one chosen hook.
class hookAction : public Behaviour<hookAction> {
 public:
  std::function<void(hookAction&)> onDisableDo, onDestroyDo;
  void onDisable() override { if (onDisableDo) std::exchange(onDisableDo, nullptr)(*this); }
  void onDestroy() override { if (onDestroyDo) std::exchange(onDestroyDo, nullptr)(*this); }
};

recorder& addRecorder(SceneObject& o, Trace& t, const std::string& id) {
  auto& r = o.addComponent<recorder>();
  r.trace = &t;
  r.id = id;
  r.logFrames = false;
  return r;
}

TEST(Reentrancy, ComponentDestroyingItselfFromOnDisable) {
  // Whether the object is switched off or the component destroyed, a component that destroys
  // itself on the way out must neither rob its sibling of onDisable nor be torn down twice.
  for (bool viaDeactivate : {true, false}) {
    SCOPED_TRACE(viaDeactivate ? "setActive(false)" : "destroyImmediate");
    Trace t;
    World w;
    SceneObject& o = w.createObject("o");
    auto& a = o.addComponent<hookAction>();
    a.onDisableDo = [](hookAction& self) { self.world().destroyImmediate(self); };
    auto& rec = addRecorder(o, t, "b");
    rec.logFrames = true;
    w.frame(0.01f);
    t.calls.clear();
    if (viaDeactivate) {
      o.setActive(false);
      EXPECT_EQ(t.joined(), "b.disable");
      w.frame(0.01f);  // an inactive object gets no updates
      EXPECT_EQ(t.joined(), "b.disable");
    } else {
      w.destroyImmediate(a);
      EXPECT_EQ(t.joined(), "");
    }
    EXPECT_EQ(o.getComponent<hookAction>(), nullptr);
    EXPECT_EQ(o.components().size(), 1u);
  }
}

TEST(Reentrancy, DestroyHooksThatDestroyAnAncestorOrTheOwner) {
  // A child's onDestroy destroying its parent at once (the last piece takes the group with it),
  // and a component's onDestroy destroying its own object: every hook once, nothing freed early.
  enum Case { ChildKillsParentImmediate, ChildKillsParentDeferred, ComponentKillsOwner };
  for (Case c : {ChildKillsParentImmediate, ChildKillsParentDeferred, ComponentKillsOwner}) {
    SCOPED_TRACE(c);
    Trace t;
    World w;
    SceneObject& parent = w.createObject("parent");
    SceneObject& child = w.createObject("child", &parent);
    addRecorder(parent, t, "p");
    auto& a = child.addComponent<hookAction>();
    addRecorder(child, t, "c");
    Ref<SceneObject> parentRef(&parent), childRef(&child);
    w.frame(0.01f);
    t.calls.clear();
    if (c == ComponentKillsOwner) {
      a.onDestroyDo = [](hookAction& self) { self.world().destroyImmediate(self.object()); };
      w.destroyImmediate(a);
      EXPECT_EQ(t.joined(), "c.disable c.destroy");
      EXPECT_FALSE(childRef.alive());
      EXPECT_EQ(parent.childCount(), 0u);
      continue;
    }
    a.onDestroyDo = [](hookAction& self) { self.world().destroyImmediate(*self.object().parent()); };
    if (c == ChildKillsParentImmediate) w.destroyImmediate(child);
    else {
      w.destroy(child);
      w.frame(0.01f);
    }
    // The child's own destroy hooks were still running when the parent went.
    EXPECT_EQ(t.joined(), "c.disable p.disable p.destroy c.destroy");
    EXPECT_FALSE(parentRef.alive());
    EXPECT_FALSE(childRef.alive());
    w.frame(0.01f);  // the frame loop must not reach the freed components
  }
}

TEST(Reentrancy, SceneLoadedFromAHookOfTheSceneBeingUnloaded) {
  // The outgoing scene's onDestroy loads another scene at once (a quit-to-menu handler, say).
  // Unloading must finish, the asked-for scenes must load, and nothing may hang or dangle.
  for (bool fromRoot : {true, false}) {
    SCOPED_TRACE(fromRoot ? "root hook" : "child hook");
    auto reg = std::make_shared<SceneRegistry>();
    Trace t;
    reg->add("level", [&, fromRoot](Scene& s) {
      SceneObject& root = s.createObject("root");
      SceneObject& holder = fromRoot ? root : s.createObject("child", &root);
      auto& a = holder.addComponent<hookAction>();
      a.onDestroyDo = [](hookAction& self) { self.world().loadSceneNow("menu"); };
      addRecorder(root, t, "level");
    });
    reg->add("menu", [&](Scene& s) { addRecorder(s.createObject("m"), t, "menu"); });
    reg->add("credits", [&](Scene& s) { addRecorder(s.createObject("c"), t, "credits"); });
    World w(reg);
    w.loadSceneNow("level");
    w.loadScene("credits");
    w.frame(0.01f);
    // The hook's load ran inside the outer one, which then completed as asked.
    EXPECT_EQ(w.activeSceneName(), "credits");
    ASSERT_EQ(w.loadedScenes().size(), 1u);
    EXPECT_EQ(t.calls.front(), "level.create");
    EXPECT_NE(t.joined().find("menu.create"), std::string::npos);
    EXPECT_NE(t.joined().find("level.destroy"), std::string::npos);
    EXPECT_EQ(t.calls.back(), "credits.enable");
    w.frame(0.01f);
  }
}

}  // namespace
}  // namespace spire

namespace spire {
namespace {

TEST(Reentrancy, DestroyHooksAddingToPartsOfTheTreeAlreadyDone) {
  // While a group is destroyed, a later child's onDestroy adds to an earlier child, whose own
  // destroy is finished: new components and objects go with the tree, a live object moved
  // there is refused and stays, and the frame loop never meets a freed component.
  enum Case { AddComponent, CreateChild, MoveLiveObject };
  for (Case c : {AddComponent, CreateChild, MoveLiveObject}) {
    SCOPED_TRACE(c);
    Trace t;
    World w;
    SceneObject& group = w.createObject("group");
    SceneObject& first = w.createObject("first", &group);
    SceneObject& second = w.createObject("second", &group);
    SceneObject& bystander = w.createObject("bystander");
    addRecorder(bystander, t, "x");
    Ref<SceneObject> firstRef(&first);
    auto& a = second.addComponent<hookAction>();
    a.onDestroyDo = [&, c, firstRef](hookAction&) {
      SceneObject* f = firstRef.get();
      ASSERT_NE(f, nullptr);
      if (c == AddComponent) addRecorder(*f, t, "late");
      if (c == CreateChild) addRecorder(w.createObject("late", f), t, "late");
      if (c == MoveLiveObject) bystander.setParent(f);
    };
    w.destroyImmediate(group);
    w.frame(0.01f);
    w.frame(0.01f);
    EXPECT_EQ(bystander.parent(), nullptr);
    EXPECT_TRUE(bystander.activeInHierarchy());
    EXPECT_EQ(t.joined().find("late"), std::string::npos);
  }
}

}  // namespace
}  // namespace spire

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/world.h"

namespace spire {
namespace {

class linker : public Behaviour<linker> {
 public:
  int value = 0;
  Ref<SceneObject> target;       // may point inside or outside the copied tree
  Ref<linker> peer;
  std::vector<Ref<SceneObject>> list;
};

TEST(Templates, CopiesFieldsAndRemapsInnerReferences) {
  World w;
  SceneObject& outside = w.createObject("outside");
  SceneObject& tmpl = w.createObject("enemy");
  SceneObject& eye = w.createObject("eye", &tmpl);
  auto& root = tmpl.addComponent<linker>();
  auto& inner = eye.addComponent<linker>();
  root.value = 7;
  root.target = Ref<SceneObject>(eye);
  root.peer = Ref<linker>(inner);
  root.list = {Ref<SceneObject>(eye), Ref<SceneObject>(outside)};
  inner.target = Ref<SceneObject>(outside);
  inner.peer = Ref<linker>(root);

  SceneObject& copy = w.instantiate(tmpl);
  ASSERT_EQ(copy.childCount(), 1u);
  SceneObject& copyEye = *copy.child(0);
  auto* cr = copy.getComponent<linker>();
  auto* ci = copyEye.getComponent<linker>();
  ASSERT_TRUE(cr && ci);
  EXPECT_EQ(cr->value, 7);
  EXPECT_EQ(cr->target.get(), &copyEye);
  EXPECT_EQ(cr->peer.get(), ci);
  EXPECT_EQ(cr->list[0].get(), &copyEye);
  EXPECT_EQ(cr->list[1].get(), &outside);  // outer references are kept
  EXPECT_EQ(ci->target.get(), &outside);
  EXPECT_EQ(ci->peer.get(), cr);
  // The template is untouched.
  EXPECT_EQ(root.target.get(), &eye);
  // Copying after the fact does not remap: the scope only lives during instantiate.
  Ref<SceneObject> plain = root.target;
  EXPECT_EQ(plain.get(), &eye);
}

TEST(Templates, TakesCurrentNameAndPlacement) {
  World w;
  SceneObject& parent = w.createObject("parent");
  parent.transform().setLocalPosition({5, 0, 0});
  SceneObject& tmpl = w.templates().createObject("tile");
  tmpl.transform().setLocalPosition({1, 1, 0});
  tmpl.setName("tile (renamed)");
  EXPECT_FALSE(tmpl.activeInHierarchy());  // the template store is never live

  SceneObject& a = w.instantiate(tmpl, &parent);
  EXPECT_EQ(a.name(), "tile (renamed)");
  EXPECT_TRUE(a.activeInHierarchy());
  EXPECT_NEAR(a.transform().position().x, 6, 1e-5);  // local values kept under the parent

  SceneObject& b = w.instantiate(tmpl, Vec3{2, 3, 0}, Quat::euler(0, 0, 45), &parent);
  EXPECT_NEAR(b.transform().position().x, 2, 1e-5);
  EXPECT_NEAR(b.transform().position().y, 3, 1e-5);
  EXPECT_NEAR(b.transform().eulerAngles().z, 45, 1e-3);
}

TEST(Refs, AbsentAfterDestroyEvenWhenTheSlotIsReused) {
  World w;
  SceneObject& a = w.createObject("a");
  Ref<SceneObject> ra(a);
  w.destroyImmediate(a);
  SceneObject& b = w.createObject("b");  // likely takes the freed slot
  EXPECT_FALSE(ra.alive());
  EXPECT_EQ(ra.get(), nullptr);
  EXPECT_TRUE(Ref<SceneObject>(b).alive());
}

// A handle names its world: two worlds' first objects take the same slot of their own tables
// and each handle finds its own; a handle of a world that has gone stays absent when a new
// world takes that world's entry and fills the very same slot.
TEST(Refs, HandlesCarryTheirWorld) {
  auto a = std::make_unique<World>();
  World b;
  SceneObject& inA = a->createObject("a");
  SceneObject& inB = b.createObject("b");
  Ref<SceneObject> ra(inA), rb(inB);
  ASSERT_EQ(ra.handle().index, rb.handle().index) << "each world numbers its own slots";
  EXPECT_EQ(ra.get(), &inA);
  EXPECT_EQ(rb.get(), &inB);
  EXPECT_EQ(ra.world(), a.get());
  EXPECT_EQ(rb.world(), &b);
  Ref<Component> none;
  EXPECT_EQ(none.world(), nullptr);

  const Handle kept = ra.handle();
  a.reset();
  EXPECT_EQ(ra.get(), nullptr);
  EXPECT_EQ(ra.world(), nullptr);
  World c;  // takes the entry a left
  Ref<SceneObject> rc(c.createObject("c"));
  EXPECT_EQ(rc.handle().world, kept.world);
  EXPECT_EQ(rc.handle().index, kept.index);
  EXPECT_EQ(rc.handle().generation, kept.generation);
  EXPECT_EQ(ra.get(), nullptr) << "a dead world's handle found the new world's object";
  EXPECT_EQ(rb.get(), &inB);
}

TEST(Refs, StaticHandlesOutliveTheirWorld) {
  Ref<SceneObject> kept;
  {
    World w;
    kept = Ref<SceneObject>(w.createObject("x"));
    EXPECT_TRUE(kept.alive());
  }
  EXPECT_FALSE(kept.alive());
}

}  // namespace
}  // namespace spire

namespace spire {
namespace {

TEST(TransformChanges, EachMovedObjectListedOnceUntilTaken) {
  World w;
  SceneObject& a = w.createObject("a");
  SceneObject& b = w.createObject("b");
  SceneObject& child = w.createObject("child", &a);
  w.takeTransformChanges();  // forget set-up

  a.transform().setPosition({1, 0, 0});
  a.transform().setLocalScale({2, 2, 1});
  b.transform().setLocalEulerAngles({0, 0, 30});
  auto changes = w.takeTransformChanges();
  ASSERT_EQ(changes.size(), 2u);  // the child moved with a but is not listed itself
  EXPECT_EQ(changes[0].get(), &a);
  EXPECT_EQ(changes[1].get(), &b);
  EXPECT_TRUE(w.takeTransformChanges().empty());

  child.setParent(&b, false);  // same local values, new world placement
  SceneObject& gone = w.createObject("gone");
  gone.transform().setPosition({5, 5, 0});
  w.destroyImmediate(gone);  // a destroyed object drops out of the list
  changes = w.takeTransformChanges();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].get(), &child);
}

}  // namespace
}  // namespace spire

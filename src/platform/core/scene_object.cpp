/*
 * Keeps the object tree consistent: ownership, activation, reparenting, sibling order and
 * attaching components. An object in the tree is owned by one list, its parent's children_ or its
 * scene's roots_, and siblingList picks which. activeInHierarchy_ is a cached result that
 * refreshActive recomputes down the tree after a flag or parent changes. Changes of tag,
 * transform, activity and components are reported to the world.
 */
#include "platform/core/scene_object.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/world.h"

namespace spire {

std::vector<std::unique_ptr<SceneObject>>& SceneObject::siblingList() {
  return parent_ ? parent_->children_ : scene_->roots_;
}

SceneObject::SceneObject(World& world, Scene* scene, std::string name)
    : world_(&world), scene_(scene), name_(std::move(name)), transform_(*this) {
  handle_ = world.instances().allocate(this);
}

SceneObject::~SceneObject() {
  // Children go first, then components, and the slot last, so handles to this object still resolve
  // while its parts are torn down.
  children_.clear();
  components_.clear();
  InstanceTable::release(handle_);
}

void SceneObject::noteTransformChange() {
  // The flag limits the reports: several moves while it is set reach the world once.
  if (transformQueued_) return;
  transformQueued_ = true;
  world_->transformChanged(*this);
}

void SceneObject::setTag(std::string t) {
  if (t == tag_) return;
  std::string from = std::move(tag_);
  tag_ = std::move(t);
  world_->tagChanged(*this, from);
}

void SceneObject::setLayer(int layer) {
  if (layer < 0 || layer > 31) return;
  layer_ = layer;
  // Walks by index because a hook that adds a component may reallocate the vector.
  for (size_t i = 0; i < components_.size(); ++i)
    if (!components_[i]->destroyed_) components_[i]->onLayerChanged();
}

void SceneObject::setActive(bool on) {
  if (activeSelf_ == on || destroyed_) return;
  activeSelf_ = on;
  refreshActive();
}

void SceneObject::refreshActive() {
  // A root has no parent to ask, so its scene decides: objects in an unloaded scene or in the
  // template store stay inactive whatever their own flag says.
  bool parentActive = parent_ ? parent_->activeInHierarchy_
                              : (scene_ && scene_->loaded_ && !scene_->isTemplateStore_);
  bool now = activeSelf_ && parentActive && !destroyed_;
  // An unchanged result ends the walk, since descendants depend on this object only through it.
  // Switching on a child of an inactive parent stops here and runs no hooks.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  if (now) world_->objectActivated(*this);
  else world_->objectDeactivated(*this);
  // Children may be added or removed by the hooks above; walk by index.
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->refreshActive();
}

bool SceneObject::isChildOf(const SceneObject* ancestor) const {
  for (const SceneObject* o = this; o; o = o->parent_)
    if (o == ancestor) return true;
  return false;
}

void SceneObject::setParent(SceneObject* newParent, bool worldPositionStays) {
  if (newParent == parent_ || destroyed_) return;
  if (newParent && newParent->destroyed_) {  // it would be freed with a tree already torn down
    debugLog::warning("'" + name_ + "' not moved under '" + newParent->name_ + "', which is being destroyed");
    return;
  }
  // isChildOf counts the object itself, so this also refuses making it its own parent.
  if (newParent && newParent->isChildOf(this)) return;  // would make a cycle
  // World placement is read before the move because it depends on the old parent.
  Vec3 pos = transform_.position();
  Quat rot = transform_.rotation();
  Vec3 scale = transform_.lossyScale();

  auto& from = siblingList();
  auto it = std::find_if(from.begin(), from.end(), [this](const auto& p) { return p.get() == this; });
  if (it == from.end()) return;
  // Ownership is taken out before the erase; erasing the owning pointer itself would destroy this
  // object.
  std::unique_ptr<SceneObject> self = std::move(*it);
  from.erase(it);

  parent_ = newParent;
  // Moving to a null parent makes the object a root of the scene it is already in.
  Scene* target = newParent ? newParent->scene_ : scene_;
  if (target != scene_) {
    std::vector<SceneObject*> stack{this};
    while (!stack.empty()) {
      SceneObject* o = stack.back();
      stack.pop_back();
      // The whole subtree must follow, since each object carries its own scene pointer.
      o->scene_ = target;
      for (auto& c : o->children_) stack.push_back(c.get());
    }
  }
  if (newParent) newParent->children_.push_back(std::move(self));
  else target->roots_.push_back(std::move(self));

  if (worldPositionStays) {
    transform_.setPosition(pos);
    transform_.setRotation(rot);
    Vec3 ps = newParent ? newParent->transform_.lossyScale() : Vec3::one();
    // Divides out the new parent's scale per axis: a world scale of 6 under a parent scale of 2
    // becomes a local 3. Where the parent's axis is 0, the world value is used as it is, to avoid
    // dividing by zero.
    transform_.setLocalScale({ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y,
                              ps.z != 0 ? scale.z / ps.z : scale.z});
  } else {
    transform_.touch();
  }
  noteTransformChange();
  // Comes last so the activation hooks see the object in its new place.
  refreshActive();
}

int SceneObject::siblingIndex() const {
  // The cast only reaches the non-const siblingList; the list is read, not changed.
  auto& c = const_cast<SceneObject*>(this)->siblingList();
  for (size_t i = 0; i < c.size(); ++i)
    if (c[i].get() == this) return static_cast<int>(i);
  return -1;
}

void SceneObject::setSiblingIndex(int index) {
  auto& c = siblingList();
  int cur = siblingIndex();
  if (cur < 0) return;
  index = std::clamp(index, 0, static_cast<int>(c.size()) - 1);
  if (index == cur) return;
  std::unique_ptr<SceneObject> self = std::move(c[cur]);
  c.erase(c.begin() + cur);
  // index means the position in the finished list: moving A to 2 in [A, B, C] leaves [B, C] after
  // the erase, and inserting at 2 gives [B, C, A].
  c.insert(c.begin() + index, std::move(self));
}

void SceneObject::setAsLastSibling() { setSiblingIndex(static_cast<int>(siblingList().size()) - 1); }

SceneObject* SceneObject::findChild(std::string_view name) const {
  for (const auto& c : children_)
    if (c->name_ == name) return c.get();
  return nullptr;
}

void SceneObject::attach(std::unique_ptr<Component> c) {
  c->object_ = this;
  // A component that arrives with a handle keeps it and only has its slot filled, so handles taken
  // earlier resolve to it from now on.
  if (c->handle_.index == 0) c->handle_ = world_->instances().allocate(c.get());
  else InstanceTable::bind(c->handle_, c.get());
  Component& ref = *c;
  components_.push_back(std::move(c));
  // Cleared before the world is told, so a physicsReceivers call made from there rebuilds the list
  // with the new component.
  receiversValid_ = false;
  // Added to an object that is being destroyed: it goes with the object and never runs.
  if (destroyed_) ref.destroyed_ = true;
  else world_->componentAttached(ref);
}

const std::vector<Component*>& SceneObject::physicsReceivers() const {
  if (!receiversValid_) {
    receivers_.clear();
    for (const auto& c : components_)
      if (c->hearsPhysicsMessages()) receivers_.push_back(c.get());
    receiversValid_ = true;
  }
  return receivers_;
}

}  // namespace spire

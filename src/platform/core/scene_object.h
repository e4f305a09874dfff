/*
 * Declares the node that joins the hierarchy, the components and the world's instance table.
 * Ownership runs downwards through unique_ptr, while parent_, scene_ and world_ are plain pointers
 * back up. The component queries are templates that test each component with dynamic_cast and pass
 * over those marked destroyed. The constructor is private, so objects are made by the befriended
 * classes.
 */
#pragma once
// A scene object: name, tag, layer, active flag, a transform with ordered children, and the
// components it owns. Objects belong to the scene they were created in.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"

namespace spire {

class Scene;
class World;

// The instance slot and the children's parent_ hold this object's address, so it is neither copied
// nor moved; reparenting moves only the owning pointer.
class SceneObject {
 public:
  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string t);
  bool compareTag(std::string_view t) const { return tag_ == t; }
  int layer() const { return layer_; }
  void setLayer(int layer);

  // The object's own switch, which can be true while activeInHierarchy is false because an
  // ancestor is off.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool on);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Handle handle() const { return handle_; }
  World& world() const { return *world_; }
  Scene* scene() const { return scene_; }
  bool destroyed() const { return destroyed_; }

  // Hierarchy.
  SceneObject* parent() const { return parent_; }
  // Keeps the world placement when worldPositionStays, else the local values.
  void setParent(SceneObject* newParent, bool worldPositionStays = true);
  size_t childCount() const { return children_.size(); }
  // An index past the end gives null.
  SceneObject* child(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
  const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }
  int siblingIndex() const;
  void setSiblingIndex(int index);
  void setAsFirstSibling() { setSiblingIndex(0); }
  void setAsLastSibling();
  SceneObject* findChild(std::string_view name) const;  // direct children only
  bool isChildOf(const SceneObject* ancestor) const;    // itself or a descendant of ancestor

  // Components.
  template <class T, class... A>
  T& addComponent(A&&... args) {
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    // Taken before ownership moves to attach; the component stays at the same heap address, so the
    // reference remains valid. On an object already being destroyed the component is still
    // returned, but marked destroyed.
    T& ref = *c;
    attach(std::move(c));
    return ref;
  }
  template <class T>
  T* getComponent() const {
    // Returns the first match in the order of attachment. T may be a base class, since the test is
    // a dynamic_cast.
    for (const auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // Self first, then descendants depth first in child order; inactive objects skipped unless asked.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    // Cutting off the whole subtree here loses nothing, because activity passes down: below an
    // inactive object none is active.
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = getComponent<T>()) return t;
    for (const auto& ch : children_)
      if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    // One vector is filled through the whole recursion, so no lists are joined on the way up.
    collectInChildren(out, includeInactive);
    return out;
  }
  template <class T>
  T* getComponentInParent() const {
    // Starts with this object and climbs to the root, whether or not the objects are active.
    for (const SceneObject* o = this; o; o = o->parent_)
      if (auto* t = o->getComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // The components that handle physics messages, in component order; rebuilt after the
  // component list changes.
  const std::vector<Component*>& physicsReceivers() const;

 private:
  friend class World;
  friend class Scene;
  friend class Transform;
  SceneObject(World& world, Scene* scene, std::string name);
  void attach(std::unique_ptr<Component> c);
  void refreshActive();
  void noteTransformChange();
  // The list that owns this object. A reference to it goes stale in meaning once parent_ or scene_
  // changes, so setParent removes the object from the old list first.
  std::vector<std::unique_ptr<SceneObject>>& siblingList();
  template <class T>
  void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    // An object's own components come before those of its children, the same order
    // getComponentInChildren searches in.
    for (const auto& ch : children_) ch->collectInChildren(out, includeInactive);
  }

  World* world_;
  Scene* scene_;
  Handle handle_{};
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  // Starts false although activeSelf_ starts true, so the first refreshActive that finds the
  // surroundings active counts as a change and reports the activation.
  bool activeInHierarchy_ = false;
  // A destroyed object can still sit in the tree until it is freed, which is why rootObjects and
  // setParent check this flag.
  bool destroyed_ = false;
  bool transformQueued_ = false;  // in the world's list of moved objects
  // Built from *this before parent_ and the members below it are initialised, so Transform's
  // constructor must not read those through the object.
  Transform transform_;
  SceneObject* parent_ = nullptr;
  std::vector<std::unique_ptr<SceneObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  // A cache of plain pointers into components_, mutable so the const getter can fill it. Code that
  // changes components_ must clear receiversValid_, or the list may miss a component or keep a
  // dangling pointer.
  mutable std::vector<Component*> receivers_;
  mutable bool receiversValid_ = false;
};

}  // namespace spire

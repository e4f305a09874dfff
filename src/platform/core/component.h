#pragma once
// The base of every behaviour. A component lives on one scene object and is called by the frame
// loop at fixed points; see World for the order.
#include <memory>
#include <string>
#include <type_traits>

#include "platform/core/ref.h"
#include "platform/core/routine.h"

namespace spire {

class SceneObject;
class Transform;
class World;
class Collider2D;
struct Collision2D;
struct PointerEvent;

class Component {
 public:
  Component() = default;
  // Copies carry the field values of the derived class; the engine state starts afresh.
  Component(const Component& o) : enabled_(o.enabled_) {}
  Component& operator=(const Component&) = delete;
  virtual ~Component();

  SceneObject& object() const { return *object_; }
  Transform& transform() const;
  World& world() const;
  Handle handle() const { return handle_; }

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  bool isActiveAndEnabled() const;

  // Lifecycle hooks.
  virtual void onCreate() {}  // once, the first time the object is active
  virtual void onEnable() {}
  virtual void onDisable() {}
  virtual void start() {}  // once, before the first update
  virtual void update(float dt) {}
  virtual void lateUpdate(float dt) {}
  virtual void fixedUpdate(float dt) {}
  virtual void onDestroy() {}
  virtual void onLayerChanged() {}  // the object's layer was set

  // Physics messages: delivered after the step, also to disabled components.
  virtual void onTriggerEnter(Collider2D& other) {}
  virtual void onTriggerStay(Collider2D& other) {}
  virtual void onTriggerExit(Collider2D& other) {}
  // A solid contact begins when two colliders start touching and ends when they stop; rebuilding
  // a collider's shapes while the pair keeps touching reports neither.
  virtual void onContactBegin(const Collision2D& contact) {}
  virtual void onContactEnd(const Collision2D& contact) {}
  // Pointer messages on the collider under the pointer.
  virtual void onPointerDown(const PointerEvent& e) {}
  virtual void onPointerUp(const PointerEvent& e) {}
  virtual void onPointerDrag(const PointerEvent& e) {}

  // Staged routines owned by this component.
  RoutineHandle startRoutine(Routine routine);
  void stopRoutine(const RoutineHandle& r);
  void stopAllRoutines();

  // Calls scheduled by name, on scaled time.
  void invoke(const std::string& name, float delay, std::function<void()> fn);
  void invokeRepeating(const std::string& name, float delay, float interval, std::function<void()> fn);
  void cancelInvoke();                         // every pending call of this component
  void cancelInvoke(const std::string& name);  // those with this name
  bool isInvoking(const std::string& name) const;
  bool isInvoking() const;

  virtual std::unique_ptr<Component> cloneComponent() const = 0;
  // Which of update, lateUpdate and fixedUpdate the type overrides: the frame loop lists a
  // component only for the hooks it has, so the many that have none (colliders, renderers, tile
  // copies) cost nothing per frame. Behaviour answers from the type; others are called for all.
  enum FrameHook : unsigned { kUpdateHook = 1, kLateUpdateHook = 2, kFixedUpdateHook = 4 };
  virtual unsigned frameHooks() const { return kUpdateHook | kLateUpdateHook | kFixedUpdateHook; }
  // Whether the component handles any physics message. Behaviour answers from the hooks its type
  // declares, so objects holding thousands of colliders are not walked for every contact.
  virtual bool hearsPhysicsMessages() const { return true; }

 private:
  friend class SceneObject;
  friend class World;
  SceneObject* object_ = nullptr;
  Handle handle_{};
  bool enabled_ = true;
  bool created_ = false;   // onCreate has run
  bool started_ = false;   // start has run
  bool callbacksEnabled_ = false;  // onEnable delivered and not yet undone by onDisable
  bool destroyed_ = false;
  uint32_t order_ = 0;     // index in the world's component list
  uint32_t hookOrder_[3] = {0, 0, 0};  // index in the world's update, lateUpdate, fixedUpdate lists
};

// Derive from Behaviour<YourType> (or Behaviour<YourType, YourBase>) to get copying for templates.
template <class Derived, class Base = Component>
class Behaviour : public Base {
 public:
  using Base::Base;
  std::unique_ptr<Component> cloneComponent() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
  // A hook taken by address has Component's member type unless some class below it declares it.
  unsigned frameHooks() const override {
    using Step = void (Component::*)(float);
    return (std::is_same_v<decltype(&Derived::update), Step> ? 0u : Component::kUpdateHook) |
           (std::is_same_v<decltype(&Derived::lateUpdate), Step> ? 0u : Component::kLateUpdateHook) |
           (std::is_same_v<decltype(&Derived::fixedUpdate), Step> ? 0u : Component::kFixedUpdateHook);
  }
  bool hearsPhysicsMessages() const override {
    using Other = void (Component::*)(Collider2D&);
    using Contact = void (Component::*)(const Collision2D&);
    return !std::is_same_v<decltype(&Derived::onTriggerEnter), Other> ||
           !std::is_same_v<decltype(&Derived::onTriggerStay), Other> ||
           !std::is_same_v<decltype(&Derived::onTriggerExit), Other> ||
           !std::is_same_v<decltype(&Derived::onContactBegin), Contact> ||
           !std::is_same_v<decltype(&Derived::onContactEnd), Contact>;
  }
};

}  // namespace spire

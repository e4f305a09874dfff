#pragma once
// One running game: its scenes and objects, clocks, the shared random generator, routines,
// scheduled calls and engine systems. frame(dt) runs one frame in this order:
//   1. systems' beginFrame (input); pending start() calls
//   2. fixed steps on scaled time: fixedUpdate of every enabled component, systems' fixedStep
//      (the physics step and its messages), then routines waiting for the fixed step
//   3. pending start() calls; update; routines; calls scheduled by name; systems' afterUpdate
//   4. lateUpdate
//   5. systems' render
//   6. end of frame: deferred destroys, then scene loads and activations; systems' endFrame
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/enabled_list.h"
#include "platform/core/random.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/core/world_system.h"
#include "platform/math/quat.h"

namespace spire {

class World {
 public:
  explicit World(std::shared_ptr<const SceneRegistry> registry = nullptr);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // ---- frame loop
  void frame(float unscaledDt);
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  void setTimeScale(float s) { time_.timeScale = s < 0 ? 0 : s; }
  // The scaled time not yet run by physics steps, from which the next frame counts its steps. A
  // world that replays another's frames takes it over to step on the same frames.
  double fixedAccumulator() const { return fixedAccumulator_; }
  void setFixedAccumulator(double a) { fixedAccumulator_ = a < 0 ? 0 : a; }
  float timeScale() const { return time_.timeScale; }
  Random& random() { return random_; }
  int maxFixedStepsPerFrame = 5;

  // ---- systems
  template <class S>
  S* system() const {
    auto it = systems_.find(std::type_index(typeid(S)));
    return it == systems_.end() ? nullptr : static_cast<S*>(it->second.get());
  }
  template <class S, class... A>
  S& addSystem(A&&... args) {
    auto s = std::make_unique<S>(std::forward<A>(args)...);
    S& r = *s;
    registerSystem(std::type_index(typeid(S)), std::move(s));
    return r;
  }
  template <class S>
  S& getOrAddSystem() {
    if (S* s = system<S>()) return *s;
    return addSystem<S>();
  }

  // ---- objects
  // An empty active object in the active scene (or under parent, in the parent's scene).
  SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
  SceneObject& createObjectIn(Scene& scene, std::string name);
  // Copies a template (a live object or one in the template store) with its children; field
  // values are copied, references into the copied tree point into the copy. The copy keeps the
  // template's local values under parent, and takes its current name.
  SceneObject& instantiate(const SceneObject& tmpl, SceneObject* parent = nullptr);
  SceneObject& instantiate(const SceneObject& tmpl, Vec3 position, Quat rotation,
                           SceneObject* parent = nullptr);
  // Deferred to the end of the frame, or after a delay in scaled seconds.
  void destroy(SceneObject& o, float delay = 0);
  void destroy(Component& c, float delay = 0);
  // At once: child counts change before the call returns.
  void destroyImmediate(SceneObject& o);
  void destroyImmediate(Component& c);
  // Active objects only, in scene and hierarchy order; answered from an index of tags, not a walk.
  SceneObject* findWithTag(std::string_view tag) const;
  std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
  SceneObject* find(std::string_view name) const;         // active objects only, by name
  template <class T>
  T* findObjectOfType(bool includeInactive = false) const {
    for (Scene* s : loadedScenes())
      for (SceneObject* r : s->rootObjects())
        if (T* t = r->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (Scene* s : loadedScenes())
      for (SceneObject* r : s->rootObjects()) {
        auto v = r->getComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), v.begin(), v.end());
      }
    return out;
  }
  // The enabled components of type T (active object, enabled component), in the order they were
  // enabled: built by one pass over the components the first time a type is asked for, then kept
  // by the enable and disable notices. This is how systems and game code find their components
  // every frame without walking the scene.
  template <class T>
  EnabledList<T>& enabled() {
    auto it = registries_.find(std::type_index(typeid(T)));
    if (it == registries_.end()) {
      auto entry = std::make_unique<RegisteredList<T>>();
      for (Component* c : components_)
        if (c && c->isActiveAndEnabled()) entry->list.add(*c);
      it = registries_.emplace(std::type_index(typeid(T)), std::move(entry)).first;
    }
    return static_cast<RegisteredList<T>&>(*it->second).list;
  }
  // The hidden store of template objects: never active, never updated, survives scene loads.
  Scene& templates() { return *templateStore_; }

  // ---- scenes
  const SceneRegistry& sceneRegistry() const { return *registry_; }
  void setSceneRegistry(std::shared_ptr<const SceneRegistry> r) { registry_ = std::move(r); }
  // Loads at the end of this frame. Unknown names are logged and ignored.
  void loadScene(const std::string& name, LoadMode mode = LoadMode::Single);
  std::shared_ptr<SceneOperation> loadSceneAsync(const std::string& name, LoadMode mode = LoadMode::Single);
  std::shared_ptr<SceneOperation> unloadSceneAsync(const std::string& name);
  // Builds a scene at once, outside the frame (start-up, tests).
  Scene& loadSceneNow(const std::string& name, LoadMode mode = LoadMode::Single);
  Scene* getSceneByName(std::string_view name) const;
  Scene* activeScene() const;
  std::string activeSceneName() const;
  std::vector<Scene*> loadedScenes() const;
  // An empty scene built in code (tests, tools).
  Scene& createScene(const std::string& name);

  // ---- routines and scheduled calls (used through Component)
  RoutineHandle startRoutine(Component& owner, Routine r);
  void stopRoutine(const RoutineHandle& h);
  void stopAllRoutines(Component& owner);
  void scheduleCall(Component& owner, const std::string& name, float delay, float interval,
                    std::function<void()> fn);
  void cancelCalls(Component& owner, const std::string* name);
  bool hasCall(const Component& owner, const std::string* name) const;
  size_t runningRoutineCount() const;

  // ---- transform changes
  // Objects whose transform was set (or that were re-parented) since the last call, each once, in
  // the order they first changed. Descendants moved along with them are not listed: a consumer
  // that mirrors world placements (physics) walks the subtrees it cares about.
  std::vector<Ref<SceneObject>> takeTransformChanges();
  // The same into a list the caller keeps (cleared first): the two lists trade their storage, so
  // a caller taking them every physics step allocates nothing once both have grown.
  void takeTransformChanges(std::vector<Ref<SceneObject>>& out);

  // ---- engine internals used by SceneObject and Component
  // The slots of this world's objects and components: every handle into this world names it.
  InstanceTable& instances() { return instances_; }
  void componentAttached(Component& c);
  void enableComponent(Component& c);
  void disableComponent(Component& c);
  void objectActivated(SceneObject& o);
  // A component going away without its destroy hooks (its object was freed with a tree):
  // it leaves the frame loop and its routines stop.
  void componentFreed(Component& c);
  void objectDeactivated(SceneObject& o);
  void transformChanged(SceneObject& o) { changedTransforms_.push_back(Ref<SceneObject>(&o)); }
  void tagChanged(SceneObject& o, const std::string& from);

 private:
  void registerSystem(std::type_index t, std::unique_ptr<WorldSystem> s);
  std::vector<WorldSystem*> phaseSystems() const;
  void noticeEnabled(Component& c);
  void noticeDisabled(Component& c);
  void runPendingStarts();
  void runRoutines(bool fixedPhase);
  void resumeRoutine(const std::shared_ptr<RoutineState>& s);
  void runScheduledCalls();
  void endOfFrame();
  void destroyTree(SceneObject& o);
  void releaseTree(SceneObject& o);
  std::unique_ptr<SceneObject> detach(SceneObject& o);
  SceneObject& copyTree(const SceneObject& src, SceneObject* parent, Scene& scene);
  void activateScene(SceneOperation& op);
  void unloadScene(Scene& s);
  void unloadAllScenes();
  void enterHooks();
  void leaveHooks();
  std::unique_ptr<SceneObject> newObject(Scene* scene, std::string name);
  void compactComponents();
  void forgetComponent(Component& c);  // leaves the frame loop's lists
  bool activeInLoadedScene(const SceneObject& o) const;
  std::vector<SceneObject*> taggedActive(std::string_view tag, bool firstOnly) const;
  void activateComponent(Component& c);
  void finishRoutine(RoutineState& s);
  bool waitSatisfied(RoutineState& s, bool fixedPhase);
  Scene& defaultScene();
  // First, so it goes last: every object and component gives its slot back as it is freed.
  InstanceTable instances_{*this};
  Scene* active_ = nullptr;

  std::shared_ptr<const SceneRegistry> registry_;
  Time time_;
  double fixedAccumulator_ = 0;
  Random random_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  std::unique_ptr<Scene> templateStore_;
  std::map<std::type_index, std::unique_ptr<WorldSystem>> systems_;
  std::vector<WorldSystem*> orderedSystems_;
  // Every system in the order it was registered: one made inside a component's onEnable has
  // already listed that component when attached, so the enable notice skips it.
  std::vector<WorldSystem*> registrationOrder_;

  // Every live component in creation order; null where one was destroyed (compacted per frame).
  std::vector<Component*> components_;
  // The same, per frame hook, holding only the components whose type overrides it
  // (Component::frameHooks): update, lateUpdate, fixedUpdate.
  std::vector<Component*> hooked_[3];
  std::map<std::type_index, std::unique_ptr<EnabledListBase>> registries_;
  // Objects by tag ("Untagged" is not kept); handles, so a freed object simply drops out.
  std::unordered_map<std::string, std::vector<Ref<SceneObject>>> tagged_;
  std::vector<Ref<Component>> pendingStart_;  // handles: a component may die before it starts
  bool componentsDirty_ = false;

  std::vector<Ref<SceneObject>> changedTransforms_;
  std::vector<std::shared_ptr<RoutineState>> routines_;
  struct ScheduledCall {
    Ref<Component> owner;
    const Component* ownerPtr;
    std::string name;
    double due;
    float interval;  // < 0: once
    std::function<void()> fn;
    bool cancelled = false;
  };
  std::vector<ScheduledCall> calls_;
  struct PendingDestroy {
    Ref<SceneObject> object;
    Ref<Component> component;
    double due;  // scaled time; 0 = end of this frame
  };
  std::vector<PendingDestroy> destroys_;
  // Destroyed objects and unloaded scenes are freed once no destroy or load is in progress.
  int hookDepth_ = 0;
  std::vector<std::unique_ptr<SceneObject>> deadObjects_;
  std::vector<std::unique_ptr<Scene>> deadScenes_;
  int componentLoops_ = 0;  // frame loops walking components_ by index: no compaction meanwhile
  std::vector<std::shared_ptr<SceneOperation>> operations_;
  struct PendingLoad { std::string name; LoadMode mode; };
  std::vector<PendingLoad> loads_;
};

}  // namespace spire

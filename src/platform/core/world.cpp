#include "platform/core/world.h"

#include <algorithm>
#include <optional>
#include <span>

#include "platform/core/log.h"

namespace spire {

namespace {
constexpr std::string_view kUntagged = "Untagged";  // the tag of every new object; not indexed
}

World::World(std::shared_ptr<const SceneRegistry> registry)
    : registry_(registry ? std::move(registry) : std::make_shared<SceneRegistry>()) {
  templateStore_ = std::make_unique<Scene>(*this, "templates");
  templateStore_->isTemplateStore_ = true;
  templateStore_->loaded_ = true;
}

World::~World() {
  for (auto& r : routines_)
    if (r->coro) { r->coro.destroy(); r->coro = {}; }
  routines_.clear();
  calls_.clear();
  unloadAllScenes();
  for (SceneObject* r : templateStore_->rootObjects()) destroyImmediate(*r);
  templateStore_.reset();
  for (auto& r : routines_)
    if (r->coro) { r->coro.destroy(); r->coro = {}; }
  routines_.clear();
  orderedSystems_.clear();
  systems_.clear();
}

// ---------------------------------------------------------------- systems

void World::registerSystem(std::type_index t, std::unique_ptr<WorldSystem> s) {
  WorldSystem& added = *s;
  systems_[t] = std::move(s);
  orderedSystems_.clear();
  for (auto& [k, v] : systems_) orderedSystems_.push_back(v.get());
  std::stable_sort(orderedSystems_.begin(), orderedSystems_.end(),
                   [](WorldSystem* a, WorldSystem* b) { return a->order() < b->order(); });
  registrationOrder_.push_back(&added);
  added.attached(*this);
}

void World::noticeEnabled(Component& c) {
  for (size_t i = 0; i < orderedSystems_.size(); ++i) orderedSystems_[i]->componentEnabled(c);
}

void World::noticeDisabled(Component& c) {
  for (auto& [type, list] : registries_) list->remove(c);
  for (size_t i = 0; i < orderedSystems_.size(); ++i) orderedSystems_[i]->componentDisabled(c);
}

// ---------------------------------------------------------------- frame

// The systems as a phase starts: one added during the phase (a first lookup of a world's
// events from a hook, say) joins from the next phase on instead of shifting the walk, which
// would call the system after it twice.
std::vector<WorldSystem*> World::phaseSystems() const { return orderedSystems_; }

void World::frame(float unscaledDt) {
  if (!(unscaledDt >= 0)) unscaledDt = 0;  // NaN too: one bad step must not poison every clock
  Time& t = time_;
  ++t.frameCount;
  t.unscaledDeltaTime = unscaledDt;
  t.unscaledTime += unscaledDt;
  t.realtimeSinceStartup += unscaledDt;
  float scaled = std::min(unscaledDt, t.maximumDeltaTime) * t.timeScale;
  t.frameTime += scaled;
  t.time = t.frameTime;
  t.deltaTime = scaled;

  // Until the end of the frame the update loops walk components_ by index: a scene replaced
  // from a hook must not compact it under them.
  struct LoopGuard {
    int& n;
    explicit LoopGuard(int& c) : n(c) { ++n; }
    ~LoopGuard() { --n; }
  };
  std::optional<LoopGuard> loops(std::in_place, componentLoops_);
  for (WorldSystem* sys : phaseSystems()) sys->beginFrame(*this);
  runPendingStarts();

  int steps = fixedStepsFor(fixedAccumulator_, scaled, t.fixedDeltaTime, maxFixedStepsPerFrame);
  for (int s = 0; s < steps; ++s) {
    t.inFixedStep = true;
    t.fixedTime += t.fixedDeltaTime;
    t.time = t.fixedTime;
    t.deltaTime = t.fixedDeltaTime;
    std::vector<Component*>& fixed = hooked_[2];
    size_t n = fixed.size();
    for (size_t i = 0; i < n; ++i) {
      Component* c = fixed[i];
      if (c && c->callbacksEnabled_ && c->started_) c->fixedUpdate(t.fixedDeltaTime);
    }
    for (WorldSystem* sys : phaseSystems()) sys->fixedStep(*this, t.fixedDeltaTime);
    ++t.fixedStepCount;
    runRoutines(true);
    t.inFixedStep = false;
  }
  t.time = t.frameTime;
  t.deltaTime = scaled;

  runPendingStarts();
  std::vector<Component*>& updaters = hooked_[0];
  size_t n = updaters.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = updaters[i];
    if (c && c->callbacksEnabled_ && c->started_) c->update(scaled);
  }
  runRoutines(false);
  runScheduledCalls();
  for (WorldSystem* sys : phaseSystems()) sys->afterUpdate(*this, scaled);

  std::vector<Component*>& late = hooked_[1];
  n = late.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = late[i];
    if (c && c->callbacksEnabled_ && c->started_) c->lateUpdate(scaled);
  }
  for (WorldSystem* sys : phaseSystems()) sys->render(*this);

  loops.reset();
  endOfFrame();
  for (WorldSystem* sys : phaseSystems()) sys->endFrame(*this);
}

void World::runPendingStarts() {
  // start() may create components that need starting too; take them in turn.
  while (!pendingStart_.empty()) {
    std::vector<Ref<Component>> batch;
    batch.swap(pendingStart_);
    for (auto& r : batch) {
      Component* c = r.get();
      if (!c || c->started_) continue;
      if (!c->callbacksEnabled_) continue;  // disabled again before its first frame; started later
      c->started_ = true;
      c->start();
    }
  }
}

// ---------------------------------------------------------------- lifecycle

void World::componentAttached(Component& c) {
  c.order_ = static_cast<uint32_t>(components_.size());
  components_.push_back(&c);
  const unsigned hooks = c.frameHooks();
  for (int k = 0; k < 3; ++k)
    if (hooks & (1u << k)) {
      c.hookOrder_[k] = static_cast<uint32_t>(hooked_[k].size());
      hooked_[k].push_back(&c);
    }
  if (c.object().activeInHierarchy()) activateComponent(c);
}

void World::activateComponent(Component& c) {
  if (c.destroyed_) return;
  if (!c.created_) {
    c.created_ = true;
    c.onCreate();
    if (c.destroyed_ || !c.object().activeInHierarchy()) return;
  }
  if (c.enabled_ && !c.callbacksEnabled_) {
    c.callbacksEnabled_ = true;
    const size_t systemsBefore = registrationOrder_.size();
    c.onEnable();
    if (c.callbacksEnabled_ && !c.destroyed_) {
      for (auto& [type, list] : registries_) list->add(c);
      if (registrationOrder_.size() == systemsBefore) {
        noticeEnabled(c);
      } else {
        // Systems the component's own onEnable made have listed it already, when attached.
        auto made = std::span(registrationOrder_).subspan(systemsBefore);
        for (size_t i = 0; i < orderedSystems_.size(); ++i)
          if (std::find(made.begin(), made.end(), orderedSystems_[i]) == made.end())
            orderedSystems_[i]->componentEnabled(c);
      }
    }
    if (!c.started_) pendingStart_.push_back(Ref<Component>(&c));
  }
}

void World::enableComponent(Component& c) {
  if (c.object().activeInHierarchy()) activateComponent(c);
}

void World::disableComponent(Component& c) {
  if (c.callbacksEnabled_) {
    c.callbacksEnabled_ = false;
    Ref<Component> self(&c);
    c.onDisable();
    if (self.alive()) noticeDisabled(c);
  }
}

namespace {
// The object's components as handles: a hook may destroy any of them (itself included) while
// the others still wait for theirs. Components added meanwhile get their hooks when attached.
std::vector<Ref<Component>> componentHandles(const SceneObject& o) {
  std::vector<Ref<Component>> out;
  out.reserve(o.components().size());
  for (const auto& c : o.components()) out.emplace_back(c.get());
  return out;
}
}  // namespace

void World::objectActivated(SceneObject& o) {
  for (const Ref<Component>& r : componentHandles(o)) {
    if (Component* c = r.get()) activateComponent(*c);
    if (!o.activeInHierarchy_) return;  // a hook switched the object off again
  }
}

void World::objectDeactivated(SceneObject& o) {
  for (const Ref<Component>& r : componentHandles(o)) {
    Component* c = r.get();
    if (!c) continue;
    stopAllRoutines(*c);
    disableComponent(*c);
  }
}

// ---------------------------------------------------------------- objects

std::unique_ptr<SceneObject> World::newObject(Scene* scene, std::string name) {
  return std::unique_ptr<SceneObject>(new SceneObject(*this, scene, std::move(name)));
}

Scene& World::defaultScene() {
  if (Scene* s = activeScene()) return *s;
  return createScene("main");
}

SceneObject& World::createObject(std::string name, SceneObject* parent) {
  if (!parent) return createObjectIn(defaultScene(), std::move(name));
  auto o = newObject(parent->scene_, std::move(name));
  SceneObject& ref = *o;
  o->parent_ = parent;
  o->destroyed_ = parent->destroyed_;  // created under a dying object: it dies with it
  parent->children_.push_back(std::move(o));
  ref.refreshActive();
  return ref;
}

SceneObject& World::createObjectIn(Scene& scene, std::string name) {
  auto o = newObject(&scene, std::move(name));
  SceneObject& ref = *o;
  scene.roots_.push_back(std::move(o));
  ref.refreshActive();
  return ref;
}

SceneObject& World::copyTree(const SceneObject& src, SceneObject* parent, Scene& scene) {
  // Pass 1: the object skeleton, with handles for every object and component, so that pass 2
  // can remap references that point anywhere inside the copied tree.
  RefRemapScope scope;
  struct Pair {
    const SceneObject* from;
    SceneObject* to;
    std::vector<Handle> componentHandles;
  };
  std::vector<Pair> pairs;
  std::unique_ptr<SceneObject> rootOwner;
  std::vector<std::pair<const SceneObject*, SceneObject*>> stack{{&src, nullptr}};
  while (!stack.empty()) {
    auto [from, toParent] = stack.back();
    stack.pop_back();
    auto o = newObject(&scene, from->name_);
    SceneObject* to = o.get();
    to->tag_ = from->tag_;
    if (to->tag_ != kUntagged) tagChanged(*to, std::string(kUntagged));
    to->layer_ = from->layer_;
    to->activeSelf_ = from->activeSelf_;
    to->transform_.setLocalPosition(from->transform_.localPosition());
    to->transform_.setLocalRotation(from->transform_.localRotation());
    to->transform_.setLocalScale(from->transform_.localScale());
    scope.add(from->handle_, to->handle_);
    if (toParent) {
      to->parent_ = toParent;
      toParent->children_.push_back(std::move(o));
    } else {
      rootOwner = std::move(o);
    }
    Pair p{from, to, {}};
    for (const auto& c : from->components_) {
      if (c->destroyed_) continue;
      Handle h = instances_.allocate(nullptr);
      scope.add(c->handle_, h);
      p.componentHandles.push_back(h);
    }
    pairs.push_back(std::move(p));
    // Push children in reverse so they are copied, and end up, in order.
    for (auto it = from->children_.rbegin(); it != from->children_.rend(); ++it) stack.push_back({it->get(), to});
  }
  // Children were appended in visiting order, which is already the source order for each parent.
  // Pass 2: components, copied with the remap scope active.
  for (auto& p : pairs) {
    size_t k = 0;
    for (const auto& c : p.from->components_) {
      if (c->destroyed_) continue;
      std::unique_ptr<Component> copy = c->cloneComponent();
      copy->handle_ = p.componentHandles[k++];
      p.to->attach(std::move(copy));  // inactive until the tree is placed: no hooks yet
    }
  }
  SceneObject& root = *rootOwner;
  root.parent_ = parent;
  if (parent && parent->destroyed_)  // placed under a dying object: it dies with it, unhooked
    for (const auto& pr : pairs) {
      pr.to->destroyed_ = true;
      for (const auto& c : pr.to->components_) componentFreed(*c);
    }
  if (parent) parent->children_.push_back(std::move(rootOwner));
  else scene.roots_.push_back(std::move(rootOwner));
  return root;
}

SceneObject& World::instantiate(const SceneObject& tmpl, SceneObject* parent) {
  Scene& scene = parent ? *parent->scene_ : defaultScene();
  SceneObject& copy = copyTree(tmpl, parent, scene);
  copy.refreshActive();
  return copy;
}

SceneObject& World::instantiate(const SceneObject& tmpl, Vec3 position, Quat rotation, SceneObject* parent) {
  Scene& scene = parent ? *parent->scene_ : defaultScene();
  SceneObject& copy = copyTree(tmpl, parent, scene);
  copy.transform_.setPosition(position);
  copy.transform_.setRotation(rotation);
  copy.refreshActive();
  return copy;
}

void World::destroy(SceneObject& o, float delay) {
  destroys_.push_back({Ref<SceneObject>(&o), {}, delay > 0 ? time_.time + delay : 0.0});
}

void World::destroy(Component& c, float delay) {
  destroys_.push_back({{}, Ref<Component>(&c), delay > 0 ? time_.time + delay : 0.0});
}

void World::destroyTree(SceneObject& o) {
  // Hooks first, for the whole tree, while every object still exists.
  o.destroyed_ = true;
  if (o.activeInHierarchy_) {
    o.activeInHierarchy_ = false;
    objectDeactivated(o);
  }
  for (size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    if (c.destroyed_) continue;
    c.destroyed_ = true;
    stopAllRoutines(c);
    cancelCalls(c, nullptr);
    if (c.created_) c.onDestroy();
    forgetComponent(c);
  }
  for (size_t i = 0; i < o.children_.size(); ++i)
    if (!o.children_[i]->destroyed_) destroyTree(*o.children_[i]);
}

std::unique_ptr<SceneObject> World::detach(SceneObject& o) {
  auto& list = o.siblingList();
  for (auto it = list.begin(); it != list.end(); ++it)
    if (it->get() == &o) {
      std::unique_ptr<SceneObject> owned = std::move(*it);
      list.erase(it);
      return owned;
    }
  return nullptr;
}

void World::forgetComponent(Component& c) {
  if (c.order_ < components_.size() && components_[c.order_] == &c) components_[c.order_] = nullptr;
  for (int k = 0; k < 3; ++k) {
    std::vector<Component*>& list = hooked_[k];
    if (c.hookOrder_[k] < list.size() && list[c.hookOrder_[k]] == &c) list[c.hookOrder_[k]] = nullptr;
  }
  componentsDirty_ = true;
}

void World::componentFreed(Component& c) {
  if (c.destroyed_) return;
  c.destroyed_ = true;
  stopAllRoutines(c);
  forgetComponent(c);
}

void World::enterHooks() { ++hookDepth_; }

void World::leaveHooks() {
  if (--hookDepth_ > 0) return;
  // Nothing up the stack walks these any more.
  auto objects = std::move(deadObjects_);
  auto scenes = std::move(deadScenes_);
  objects.clear();
  scenes.clear();
}

void World::destroyImmediate(SceneObject& o) {
  if (o.destroyed_) return;
  // A hook may destroy an ancestor at once, or unload the scene; those are kept until the
  // outermost destroy returns, since this call and its callers are still walking them.
  enterHooks();
  destroyTree(o);
  if (std::unique_ptr<SceneObject> owned = detach(o)) deadObjects_.push_back(std::move(owned));
  leaveHooks();
}

void World::destroyImmediate(Component& c) {
  if (c.destroyed_) return;
  Ref<Component> self(&c);
  Ref<SceneObject> owner(&c.object());
  enterHooks();
  disableComponent(c);
  if (!self.alive() || c.destroyed_) {  // onDisable destroyed it already
    leaveHooks();
    return;
  }
  c.destroyed_ = true;
  stopAllRoutines(c);
  cancelCalls(c, nullptr);
  forgetComponent(c);
  if (c.created_) c.onDestroy();
  std::unique_ptr<Component> owned;
  if (owner.alive() && !owner->destroyed_) {  // else it goes with its object
    auto& list = owner->components_;
  for (auto it = list.begin(); it != list.end(); ++it)
      if (it->get() == &c) {
        owned = std::move(*it);
        list.erase(it);
        owner->receiversValid_ = false;
        break;
      }
  }
  leaveHooks();
}

namespace {
// Active by the objects' own flags, not by activeInHierarchy: while a scene is being brought to
// life, an object's onCreate must find objects created after it that are not yet activated.
template <class F>
void visitActive(SceneObject& o, F&& f) {
  if (!o.activeSelf() || o.destroyed()) return;
  if (f(o)) return;
  for (size_t i = 0; i < o.childCount(); ++i) visitActive(*o.child(i), f);
}
}  // namespace

namespace {
// The first active object, in scene and hierarchy order, that the predicate accepts.
template <class P>
SceneObject* findFirstActive(const std::vector<Scene*>& scenes, P&& pred) {
  SceneObject* found = nullptr;
  for (Scene* s : scenes)
    for (SceneObject* r : s->rootObjects()) {
      visitActive(*r, [&](SceneObject& o) {
        if (pred(o)) found = &o;
        return found != nullptr;
      });
      if (found) return found;
    }
  return nullptr;
}
}  // namespace

// ---------------------------------------------------------------- tags

void World::tagChanged(SceneObject& o, const std::string& from) {
  if (from != kUntagged) {
    auto it = tagged_.find(from);
    if (it != tagged_.end()) std::erase_if(it->second, [&](const Ref<SceneObject>& r) { return r == &o || !r.alive(); });
  }
  if (o.tag_ == kUntagged || o.destroyed_) return;
  std::vector<Ref<SceneObject>>& list = tagged_[o.tag_];
  // Tagged tile copies come and go by the thousand while nobody asks for their tag: clear out
  // the freed ones whenever the list has doubled since it was last cleared.
  if (list.size() >= 32 && (list.size() & (list.size() - 1)) == 0)
    std::erase_if(list, [](const Ref<SceneObject>& r) { return !r.alive(); });
  list.emplace_back(&o);
}

// Active by the objects' own flags up to the root, as the scene walks count it (see visitActive),
// in a scene that is loaded.
bool World::activeInLoadedScene(const SceneObject& o) const {
  for (const SceneObject* p = &o; p; p = p->parent_)
    if (!p->activeSelf_ || p->destroyed_) return false;
  return o.scene_ && o.scene_->loaded_ && !o.scene_->isTemplateStore_;
}

std::vector<SceneObject*> World::taggedActive(std::string_view tag, bool firstOnly) const {
  std::vector<SceneObject*> out;
  if (tag == kUntagged) {  // not indexed: the rare question is answered by a walk
    for (Scene* s : loadedScenes())
      for (SceneObject* r : s->rootObjects())
        visitActive(*r, [&](SceneObject& o) {
          if (o.tag() == tag) out.push_back(&o);
          return firstOnly && !out.empty();
        });
    return out;
  }
  auto it = tagged_.find(std::string(tag));
  if (it == tagged_.end()) return out;
  for (const Ref<SceneObject>& r : it->second)
    if (SceneObject* o = r.get(); o && o->tag_ == tag && activeInLoadedScene(*o)) out.push_back(o);
  if (out.size() < 2) return out;
  // Scene order, then hierarchy order: the order a walk of the scenes would meet them in.
  auto path = [this](const SceneObject* o) {
    std::vector<size_t> p;
    for (; o->parent_; o = o->parent_) p.push_back(size_t(o->siblingIndex()));
    const auto& roots = o->scene_->roots_;
    size_t root = size_t(std::find_if(roots.begin(), roots.end(), [&](const auto& x) { return x.get() == o; }) - roots.begin());
    size_t scene = size_t(std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == o->scene_; }) - scenes_.begin());
    p.push_back(root);
    p.push_back(scene);
    std::reverse(p.begin(), p.end());
    return p;
  };
  std::vector<std::pair<std::vector<size_t>, SceneObject*>> keyed;
  for (SceneObject* o : out) keyed.emplace_back(path(o), o);
  std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  out.clear();
  for (auto& k : keyed) out.push_back(k.second);
  if (firstOnly) out.resize(1);
  return out;
}

SceneObject* World::findWithTag(std::string_view tag) const {
  std::vector<SceneObject*> found = taggedActive(tag, true);
  return found.empty() ? nullptr : found.front();
}

std::vector<SceneObject*> World::findAllWithTag(std::string_view tag) const { return taggedActive(tag, false); }

SceneObject* World::find(std::string_view name) const {
  return findFirstActive(loadedScenes(), [&](const SceneObject& o) { return o.name() == name; });
}

// ---------------------------------------------------------------- end of frame

void World::compactComponents() {
  if (!componentsDirty_) return;
  size_t w = 0;
  for (size_t r = 0; r < components_.size(); ++r) {
    Component* c = components_[r];
    if (!c) continue;
    c->order_ = static_cast<uint32_t>(w);
    components_[w++] = c;
  }
  components_.resize(w);
  for (int k = 0; k < 3; ++k) {
    std::vector<Component*>& list = hooked_[k];
    size_t kept = 0;
    for (size_t r = 0; r < list.size(); ++r) {
      Component* c = list[r];
      if (!c) continue;
      c->hookOrder_[k] = static_cast<uint32_t>(kept);
      list[kept++] = c;
    }
    list.resize(kept);
  }
  std::erase_if(pendingStart_, [](const Ref<Component>& r) { return !r.alive(); });
  componentsDirty_ = false;
}

void World::endOfFrame() {
  // Deferred destroys whose time has come, in the order they were asked for.
  std::vector<PendingDestroy> due;
  std::vector<PendingDestroy> later;
  for (auto& d : destroys_) (d.due <= time_.time ? due : later).push_back(std::move(d));
  destroys_ = std::move(later);
  for (auto& d : due) {
    if (SceneObject* o = d.object.get()) destroyImmediate(*o);
    else if (Component* c = d.component.get()) destroyImmediate(*c);
  }

  // Immediate loads asked for during the frame.
  std::vector<PendingLoad> loads;
  loads.swap(loads_);
  for (auto& l : loads) loadSceneNow(l.name, l.mode);

  // Background operations: progress now, activation only once it is allowed at a frame's end.
  std::vector<std::shared_ptr<SceneOperation>> ops = operations_;
  for (auto& op : ops) {
    if (op->done_) continue;
    if (op->unload_) {
      if (Scene* s = getSceneByName(op->scene_)) unloadScene(*s);
      op->progress_ = 1;
      op->done_ = true;
      continue;
    }
    if (time_.frameCount <= op->startFrame_) continue;
    if (op->progress_ < 0.9f) {
      op->progress_ = 0.9f;
      continue;
    }
    if (op->allowSceneActivation) activateScene(*op);
  }
  std::erase_if(operations_, [](const auto& op) { return op->done_; });
  compactComponents();
}

// ---------------------------------------------------------------- scenes

void World::loadScene(const std::string& name, LoadMode mode) {
  if (!registry_->has(name)) {
    debugLog::error("Scene '" + name + "' is not registered");
    return;
  }
  loads_.push_back({name, mode});
}

std::shared_ptr<SceneOperation> World::loadSceneAsync(const std::string& name, LoadMode mode) {
  if (!registry_->has(name)) {
    debugLog::error("Scene '" + name + "' is not registered");
    return nullptr;
  }
  auto op = std::make_shared<SceneOperation>();
  op->scene_ = name;
  op->mode_ = mode;
  op->startFrame_ = time_.frameCount;
  operations_.push_back(op);
  return op;
}

std::shared_ptr<SceneOperation> World::unloadSceneAsync(const std::string& name) {
  if (!getSceneByName(name)) {
    debugLog::error("Scene '" + name + "' is not loaded");
    return nullptr;
  }
  auto op = std::make_shared<SceneOperation>();
  op->scene_ = name;
  op->unload_ = true;
  op->startFrame_ = time_.frameCount;
  operations_.push_back(op);
  return op;
}

void World::activateScene(SceneOperation& op) {
  loadSceneNow(op.scene_, op.mode_);
  op.progress_ = 1;
  op.done_ = true;
}

Scene& World::loadSceneNow(const std::string& name, LoadMode mode) {
  if (mode == LoadMode::Single) unloadAllScenes();
  auto scene = std::make_unique<Scene>(*this, name);
  Scene& ref = *scene;
  scenes_.push_back(std::move(scene));
  if (mode == LoadMode::Single || !active_) active_ = &ref;
  // Build with the scene not yet loaded, so every object exists before the first onCreate.
  if (const SceneBuilder* b = registry_->find(name)) (*b)(ref);
  else debugLog::error("Scene '" + name + "' is not registered");
  ref.loaded_ = true;
  // Handles: an onCreate may destroy objects or load another scene in place of this one.
  std::vector<Ref<SceneObject>> roots;
  for (SceneObject* r : ref.rootObjects()) roots.emplace_back(r);
  enterHooks();
  for (const auto& r : roots)
    if (SceneObject* o = r.get(); o && o->scene_ == &ref) o->refreshActive();
  bool stillLoaded = ref.loaded_;
  leaveHooks();
  if (!stillLoaded && active_) return *active_;  // replaced from one of its own hooks
  return ref;
}

Scene& World::createScene(const std::string& name) {
  auto scene = std::make_unique<Scene>(*this, name);
  Scene& ref = *scene;
  ref.loaded_ = true;
  scenes_.push_back(std::move(scene));
  if (!active_) active_ = &ref;
  return ref;
}

void World::unloadAllScenes() {
  // Scenes already on their way out (a hook of theirs asked for this) are finished by that call.
  for (;;) {
    auto it = std::find_if(scenes_.rbegin(), scenes_.rend(), [](const auto& p) { return !p->unloading_; });
    if (it == scenes_.rend()) return;
    unloadScene(**it);
  }
}

void World::unloadScene(Scene& s) {
  if (s.unloading_) return;
  s.unloading_ = true;
  enterHooks();
  // Take the roots one by one: hooks may create or destroy objects while we go. Roots already
  // being destroyed further up the stack are left to that call.
  for (;;) {
    auto it = std::find_if(s.roots_.rbegin(), s.roots_.rend(), [](const auto& p) { return !p->destroyed_; });
    if (it == s.roots_.rend()) break;
    destroyImmediate(**it);
  }
  s.loaded_ = false;
  auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& p) { return p.get() == &s; });
  if (it != scenes_.end()) {
    deadScenes_.push_back(std::move(*it));
    scenes_.erase(it);
  }
  if (active_ == &s) active_ = scenes_.empty() ? nullptr : scenes_.front().get();
  leaveHooks();
  if (componentLoops_ == 0) compactComponents();
}

Scene* World::getSceneByName(std::string_view name) const {
  for (const auto& s : scenes_)
    if (s->name_ == name) return s.get();
  return nullptr;
}

Scene* World::activeScene() const { return active_; }

std::string World::activeSceneName() const { return active_ ? active_->name_ : std::string(); }

std::vector<Scene*> World::loadedScenes() const {
  std::vector<Scene*> out;
  for (const auto& s : scenes_)
    if (s->loaded_) out.push_back(s.get());
  return out;
}

// ---------------------------------------------------------------- transform changes

std::vector<Ref<SceneObject>> World::takeTransformChanges() {
  std::vector<Ref<SceneObject>> out;
  takeTransformChanges(out);
  return out;
}

void World::takeTransformChanges(std::vector<Ref<SceneObject>>& out) {
  out.clear();
  out.swap(changedTransforms_);
  std::erase_if(out, [](const Ref<SceneObject>& r) {
    SceneObject* o = r.get();
    if (o) o->transformQueued_ = false;
    return o == nullptr;
  });
}

// ---------------------------------------------------------------- routines

RoutineHandle World::startRoutine(Component& owner, Routine r) {
  Routine::Handle h = r.release();
  if (!h) return {};
  if (owner.destroyed_ || !owner.object().activeInHierarchy()) {
    debugLog::warning("Routine not started: '" + owner.object().name() + "' is inactive");
    h.destroy();
    return {};
  }
  auto st = std::make_shared<RoutineState>();
  st->coro = h;
  st->owner = &owner;
  st->world = this;
  h.promise().state = st.get();
  routines_.push_back(st);
  resumeRoutine(st);
  return RoutineHandle(st);
}

void World::finishRoutine(RoutineState& s) {
  s.done = true;
  if (s.coro && !s.running) {
    s.coro.destroy();
    s.coro = {};
  }
}

void World::resumeRoutine(const std::shared_ptr<RoutineState>& s) {
  auto keep = s;  // the routine may stop itself, or its owner, while it runs
  s->wait = {};
  s->running = true;
  s->coro.resume();
  s->running = false;
  if (s->coro.done() || s->stopped) finishRoutine(*s);
}

void World::stopRoutine(const RoutineHandle& h) {
  auto s = h.state().lock();
  if (!s || s->done) return;
  s->stopped = true;
  finishRoutine(*s);
}

void World::stopAllRoutines(Component& owner) {
  for (size_t i = 0; i < routines_.size(); ++i) {
    auto s = routines_[i];
    if (s->owner == &owner && !s->done) {
      s->stopped = true;
      finishRoutine(*s);
    }
  }
}

size_t World::runningRoutineCount() const {
  size_t n = 0;
  for (const auto& r : routines_) n += !r->done;
  return n;
}

bool World::waitSatisfied(RoutineState& s, bool fixedPhase) {
  using K = RoutineWait::Kind;
  const Time& t = time_;
  if (fixedPhase) return s.wait.kind == K::FixedStep && t.fixedStepCount > s.suspendedFixedStep;
  if (s.wait.kind == K::FixedStep) return false;
  if (t.frameCount <= s.suspendedFrame) return false;  // never twice in the frame it waited
  switch (s.wait.kind) {
    case K::None:
    case K::Frame: return true;
    case K::ScaledSeconds: return t.time >= s.deadline;
    case K::RealSeconds: return t.realtimeSinceStartup >= s.deadline;
    case K::Until: return !s.wait.predicate || s.wait.predicate();
    case K::Other: {
      auto o = s.wait.other.lock();
      return !o || o->done;
    }
    case K::FixedStep: return false;
  }
  return true;
}

void World::runRoutines(bool fixedPhase) {
  size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    auto s = routines_[i];
    if (s->done || s->running || !s->coro) continue;
    if (!waitSatisfied(*s, fixedPhase)) continue;
    resumeRoutine(s);
  }
  std::erase_if(routines_, [](const auto& r) { return r->done && !r->running; });
}

// ---------------------------------------------------------------- scheduled calls

void World::scheduleCall(Component& owner, const std::string& name, float delay, float interval,
                         std::function<void()> fn) {
  calls_.push_back({Ref<Component>(&owner), &owner, name, time_.time + std::max(0.0f, delay), interval,
                    std::move(fn)});
}

void World::cancelCalls(Component& owner, const std::string* name) {
  for (auto& c : calls_)
    if (c.ownerPtr == &owner && (!name || c.name == *name)) c.cancelled = true;
}

bool World::hasCall(const Component& owner, const std::string* name) const {
  for (const auto& c : calls_)
    if (!c.cancelled && c.ownerPtr == &owner && c.owner.alive() && (!name || c.name == *name)) return true;
  return false;
}

void World::runScheduledCalls() {
  size_t n = calls_.size();
  for (size_t i = 0; i < n; ++i) {
    if (calls_[i].cancelled) continue;
    if (!calls_[i].owner.alive()) {
      calls_[i].cancelled = true;
      continue;
    }
    if (time_.time < calls_[i].due) continue;
    std::function<void()> fn = calls_[i].fn;  // the call may schedule more and move the list
    if (calls_[i].interval >= 0) calls_[i].due += std::max(calls_[i].interval, 1e-6f);
    else calls_[i].cancelled = true;
    fn();
  }
  std::erase_if(calls_, [](const ScheduledCall& c) { return c.cancelled; });
}

}  // namespace spire

/*
 * Keeps a map of hidden objects by name: start() fills it while switching targets off, activate()
 * removes an entry as it switches that object on, and the state block lists the names left.
 */
#include "core/simple_progression.h"

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/singleton.h"
#include "platform/core/state_block.h"
#include "platform/core/world.h"

namespace spire {

namespace {

const StateBlock kProgressionBlock("progression", [](World& w) -> nlohmann::json {
  simpleProgression* p = simpleProgression::self.in(w);
  if (!p) return nullptr;
  nlohmann::json hidden = nlohmann::json::array();
  for (const auto& [name, obj] : p->objects) hidden.push_back(name);
  return {{"hidden", hidden}};
});

}  // namespace

void simpleProgression::start() {
  // A later instance in the same world stops here, so its own targets are never hidden.
  if (self.in(world())) return;
  claimFirst(self, this);
  objects.clear();
  for (const std::string& name : targets) {
    if (SceneObject* o = world().find(name)) {
      objects[name] = Ref<SceneObject>(o);
      o->setActive(false);
    } else {
      debugLog::warning("Could not find: " + name);
    }
  }
}

void simpleProgression::activate(const std::string& item) {
  simpleProgression* p = self.get();
  if (!p) return;
  auto it = p->objects.find(item);
  if (it == p->objects.end()) return;
  if (SceneObject* o = it->second.get()) o->setActive(true);
  // The entry goes even when its object has died, so a repeated call finds nothing.
  p->objects.erase(it);
}

}  // namespace spire

/*
 * Lists a scene's root objects, passes object creation on to the world, and keeps the scene
 * builders by name. The registry is a vector searched from the front, so names come back in the
 * order they were first added, and adding a name again replaces its builder in place.
 */
#include "platform/core/scene.h"

#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace spire {

Scene::Scene(World& world, std::string name) : world_(world), name_(std::move(name)) {}
// Defined here because deleting the objects in roots_ needs the complete SceneObject type, which
// the header only declares.
Scene::~Scene() = default;

std::vector<SceneObject*> Scene::rootObjects() const {
  std::vector<SceneObject*> out;
  out.reserve(roots_.size());
  for (const auto& r : roots_)
    if (!r->destroyed()) out.push_back(r.get());
  return out;
}

SceneObject& Scene::createObject(std::string name, SceneObject* parent) {
  if (parent) return world_.createObject(std::move(name), parent);
  return world_.createObjectIn(*this, std::move(name));
}

void SceneRegistry::add(const std::string& name, SceneBuilder builder) {
  for (auto& [n, b] : builders_)
    if (n == name) { b = std::move(builder); return; }
  builders_.emplace_back(name, std::move(builder));
}

// The pointer leads into the vector, so adding a new name can invalidate it.
const SceneBuilder* SceneRegistry::find(const std::string& name) const {
  for (const auto& [n, b] : builders_)
    if (n == name) return &b;
  return nullptr;
}

std::vector<std::string> SceneRegistry::names() const {
  std::vector<std::string> out;
  for (const auto& [n, b] : builders_) out.push_back(n);
  return out;
}

}  // namespace spire

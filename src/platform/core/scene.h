#pragma once
// Scenes: named builders registered once, loaded into a world replacing all scenes or added to
// them, immediately (at the end of the frame) or in the background with progress.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/routine.h"

namespace spire {

class SceneObject;
class World;

class Scene {
 public:
  Scene(World& world, std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  World& world() const { return world_; }
  bool isLoaded() const { return loaded_; }
  std::vector<SceneObject*> rootObjects() const;
  // Creates an empty active object at the root of this scene, or under parent.
  SceneObject& createObject(std::string name, SceneObject* parent = nullptr);

 private:
  friend class World;
  friend class SceneObject;
  World& world_;
  std::string name_;
  bool loaded_ = false;
  bool isTemplateStore_ = false;
  bool unloading_ = false;
  std::vector<std::unique_ptr<SceneObject>> roots_;
};

enum class LoadMode { Single, Additive };

// A background scene load or unload. Progress climbs to 0.9 and holds there until activation
// is allowed; the scene then activates at the end of a later frame, never inside the call.
class SceneOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowSceneActivation = true;
  const std::string& sceneName() const { return scene_; }

 private:
  friend class World;
  std::string scene_;
  LoadMode mode_ = LoadMode::Single;
  bool unload_ = false;
  float progress_ = 0;
  bool done_ = false;
  uint64_t startFrame_ = 0;
};

// Awaiting a background operation resumes in the frame after it is done.
inline detail::WaitAwaiter operator co_await(const std::shared_ptr<SceneOperation>& op) {
  std::weak_ptr<SceneOperation> w = op;
  return waitUntil([w] { auto s = w.lock(); return !s || s->isDone(); });
}

using SceneBuilder = std::function<void(Scene&)>;

class SceneRegistry {
 public:
  void add(const std::string& name, SceneBuilder builder);
  const SceneBuilder* find(const std::string& name) const;
  bool has(const std::string& name) const { return find(name) != nullptr; }
  std::vector<std::string> names() const;

 private:
  std::vector<std::pair<std::string, SceneBuilder>> builders_;
};

}  // namespace spire

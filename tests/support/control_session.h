#pragma once
// A control-port session in process, as `spire --headless --control` runs one: a world with the
// game's scenes, input that hears only the port, the null renderer at the default screen size,
// and a save store of its own in a scratch folder (the statics that outlive scenes are reset).
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "core/cloud_save_manager.h"
#include "core/save_game_manager.h"
#include "core/scene_loader.h"
#include "platform/core/world.h"
#include "platform/render/render_system.h"
#include "platform/storage/cloud_saves.h"
#include "platform/storage/settings_store.h"
#include "scenes/control_port.h"
#include "scenes/scene_list.h"
#include "support/fresh_store.h"
#include "support/headless_world.h"

namespace spire {

class ControlSession : public ::testing::Test {
 protected:
  void SetUp() override {
    static std::atomic<int> serial{0};
    dir_ = useFreshStore("spire_control_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
    registerGameScenes(*registry_);
    world_ = std::make_unique<World>(registry_);
    world_->random().reseed(5);
    addHeadlessInput(*world_);
    world_->addSystem<RenderSystem>();
    port_ = std::make_unique<ControlPort>(*world_);
  }
  void TearDown() override {
    port_.reset();
    world_.reset();
    saveGameManager::currentSave.reset();
    saveGameManager::useStore(nullptr);
    sceneLoader::loading = false;
    sceneLoader::clearPreviousScene();
    cloudSaves::reset();
    std::filesystem::remove_all(dir_);
  }

  // The answer, whatever it says.
  nlohmann::json send(const std::string& line) { return nlohmann::json::parse(port_->handle(line)); }
  // The answer of a command that must work.
  nlohmann::json ok(const std::string& line) {
    nlohmann::json j = send(line);
    EXPECT_EQ(j["ok"], true) << line << ": " << j.dump();
    return j;
  }
  // Steps a frame at a time until `done` holds for the state or `frames` have passed.
  nlohmann::json stepUntil(int frames, const std::function<bool(const nlohmann::json&)>& done) {
    nlohmann::json s = ok("state");
    for (int i = 0; i < frames && !done(s); ++i) s = ok("step 1");
    return s;
  }
  static std::function<bool(const nlohmann::json&)> inScene(const std::string& name) {
    return [name](const nlohmann::json& s) { return s["scene"] == name && !sceneLoader::loading; };
  }
  // One list of an answer, kept (a range-for over ok(...)[key] would outlive its answer).
  nlohmann::json listed(const std::string& line, const char* key) { return ok(line)[key]; }
  // "tower0" on a seeded generator, as --headless --seed N starts it.
  void loadTower(int seed = 5) {
    world_->random().reseed(seed);
    world_->loadSceneNow("tower0");
  }
  // The `ui` entry labelled `label`, or null.
  nlohmann::json widget(const std::string& label) {
    for (const nlohmann::json& e : listed("ui", "ui"))
      if (e["label"] == label) return e;
    return nullptr;
  }

  std::filesystem::path dir_;
  std::shared_ptr<SceneRegistry> registry_ = std::make_shared<SceneRegistry>();
  std::unique_ptr<World> world_;
  std::unique_ptr<ControlPort> port_;
};

}  // namespace spire

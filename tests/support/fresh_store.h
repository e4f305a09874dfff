#pragma once
// A save store of the test's own in a fresh scratch folder, with what earlier tests left in the
// record, the cloud slot and the scene loader forgotten: a game started after it meets a new
// player's first start.
#include <filesystem>
#include <memory>
#include <string>

#include "core/cloud_save_manager.h"
#include "core/save_game_manager.h"
#include "core/scene_loader.h"
#include "platform/storage/cloud_saves.h"
#include "platform/storage/settings_store.h"

namespace spire {

// Returns the folder (under the temporary directory, named `name`), emptied first.
inline std::filesystem::path useFreshStore(const std::string& name) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / name;
  std::filesystem::remove_all(dir);
  saveGameManager::useStore(std::make_shared<SettingsStore>(dir));
  saveGameManager::currentSave.reset();
  cloudSaveManager::savedGameReference.reset();
  cloudSaves::reset();
  cloudSaves::setService(std::make_unique<NoCloudSaves>());
  sceneLoader::loading = false;
  sceneLoader::clearPreviousScene();
  return dir;
}

}  // namespace spire

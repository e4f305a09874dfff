/*
 * Keeps the finished names in memory and mirrors them to the settings store as a JSON array. The
 * first question or change loads the list, and each change rewrites it whole.
 */
#include "core/completed_locations.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "core/save_game_manager.h"
#include "platform/core/log.h"
#include "platform/storage/settings_store.h"

namespace spire {

std::vector<std::string> completedLocations::parse(const std::string& text) {
  std::vector<std::string> out;
  if (text.empty()) return out;
  // With exceptions off, malformed text yields a discarded value, which is not an array and so
  // takes the same path as valid JSON of another type.
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_array()) {
    debugLog::warning("worldMap: the stored completed locations are unreadable; starting with none");
    return out;
  }
  // Keeps first appearances in order: ["a", 3, "", "b", "a"] gives a, b.
  for (const auto& e : j)
    if (e.is_string() && !e.get<std::string>().empty() &&
        std::find(out.begin(), out.end(), e.get<std::string>()) == out.end())
      out.push_back(e.get<std::string>());
  return out;
}

std::string completedLocations::toText(const std::vector<std::string>& names) {
  return nlohmann::json(names).dump();
}

void completedLocations::load() {
  if (loaded_) return;
  // Set whatever the read yields, so unreadable text is parsed and logged once, not at every
  // question, until reload().
  loaded_ = true;
  names_ = parse(saveGameManager::store().getString(kStoreKey));
}

void completedLocations::write() {
  if (!saveGameManager::store().set(kStoreKey, toText(names_)))
    debugLog::warning("worldMap: the completed locations could not be stored; they last only for this run");
}

bool completedLocations::isCompleted(const std::string& sceneName) {
  load();
  return std::find(names_.begin(), names_.end(), sceneName) != names_.end();
}

void completedLocations::markCompleted(const std::string& sceneName) {
  if (sceneName.empty() || isCompleted(sceneName)) return;
  names_.push_back(sceneName);
  write();
}

void completedLocations::clear() {
  // Marks the list as loaded; otherwise, after a failed write, the next question would bring the
  // old names back.
  load();
  names_.clear();
  write();
}

const std::vector<std::string>& completedLocations::names() {
  load();
  return names_;
}

}  // namespace spire

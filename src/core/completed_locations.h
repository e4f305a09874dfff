#pragma once
// Which world-map locations the player has finished, by scene name. Kept in the same settings
// store as the save record but under its own key ("worldMapCompleted"), so the record's layout
// stays as it is, and a level won before the map was ever shown is still marked on the map.
// The level rules mark a location when the player reaches the top; the world map reads it
// whenever it builds its towers.
#include <string>
#include <vector>

#include "platform/core/session.h"

namespace spire {

class completedLocations : public SessionPart<completedLocations> {
 public:
  static constexpr const char* kStoreKey = "worldMapCompleted";

  bool isCompleted(const std::string& sceneName);
  // Marks and writes through at once; an empty name or a repeat changes nothing.
  void markCompleted(const std::string& sceneName);
  // Forgets every mark (a new game), in the store too.
  void clear();
  const std::vector<std::string>& names();
  // Drops what was read so the next question reads the store again (after a store swap).
  void reload() { loaded_ = false; }

  // The stored text <-> names; unreadable text gives no names (logged).
  static std::vector<std::string> parse(const std::string& text);
  static std::string toText(const std::vector<std::string>& names);

 private:
  void load();
  void write();
  std::vector<std::string> names_;
  bool loaded_ = false;
};

}  // namespace spire

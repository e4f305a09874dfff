#pragma once
// The save record: story progress, on/off options and the two volumes. One record per device,
// held in static state for the whole run and read lazily on first use. Every change is written
// through at once: JSON text under "save" in the settings store, a local copy of the volumes
// under "saveVolumes" (the text has no room for them), and the byte form to the cloud mirror.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/session.h"
#include "platform/storage/object_serialization.h"

namespace spire {

class SettingsStore;

enum class storyFlags : int32_t { None = 0, finishedIntro = 1 };
enum class gameSettings : int32_t { None = 0, batterySaver = 1, buttonPressIndicator = 2 };
enum class settingValues : int32_t { musicVolume = 0, sfxVolume = 1 };
// Every flag of the two sets above, or'd: the bits this version knows.
constexpr int32_t kKnownStoryFlags = int32_t(storyFlags::finishedIntro);
constexpr int32_t kKnownGameSettings = int32_t(gameSettings::batterySaver) | int32_t(gameSettings::buttonPressIndicator);

constexpr storyFlags operator|(storyFlags a, storyFlags b) { return storyFlags(int32_t(a) | int32_t(b)); }
constexpr gameSettings operator|(gameSettings a, gameSettings b) { return gameSettings(int32_t(a) | int32_t(b)); }

// The record itself (saveGameManager::saveObject).
struct saveObject {
  std::optional<std::string> name;  // never set by the game
  storyFlags story = storyFlags::None;
  gameSettings settings = gameSettings::None;
  std::map<settingValues, float> values;

  // Every settingValues entry at 0, then the defaults.
  saveObject();
  void setFlag(storyFlags flag, bool on);
  void setFlag(gameSettings flag, bool on);
  void setDefaults();
  bool operator==(const saveObject&) const = default;
};

// The save's part of a world's session: the record as read. A new world starts with the record
// where the game stands. saveGameManager::currentSave forwards here.
class saveSession : public SessionPart<saveSession> {
 public:
  std::optional<saveObject> currentSave;
};

class saveGameManager : public Behaviour<saveGameManager> {
 public:
  using storyFlags = spire::storyFlags;
  using gameSettings = spire::gameSettings;
  using settingValues = spire::settingValues;
  using saveObject = spire::saveObject;

  static constexpr const char* kSaveKey = "save";
  static constexpr const char* kVolumesKey = "saveVolumes";
  // Where an unreadable "save" text is kept before a new record overwrites it.
  static constexpr const char* kUnreadableKey = "saveUnreadable";

  // Absent until the first read. Callers never keep a reference: it is replaced whole.
  static inline SessionStatic<saveSession, std::optional<saveObject>, &saveSession::currentSave> currentSave;

  static void init();
  static void readSave();
  // The record the store holds now, read the way readSave reads it, leaving the live record,
  // the store and the cloud mirror alone (outside tools check what a restart would load).
  // `readable` is false when the stored text could not be read (the defaults are answered).
  static saveObject readStored(bool* readable = nullptr);
  static void writeSave();
  // The store half of writeSave: the text and the volumes, atomically. False (logged) when the
  // store could not take them.
  static bool storeSave();
  // Keeps a stored record that cannot be read under kUnreadableKey (logged), as a start does, so
  // that a record written over it (an import) loses nothing. True when one was kept.
  static bool keepUnreadableAside();
  static bool hasFlag(storyFlags flag);
  static void setFlag(storyFlags flag, bool on);
  static bool hasFlag(gameSettings flag);
  static void setFlag(gameSettings flag, bool on);
  static float getValue(settingValues setting);
  static void setValue(settingValues setting, float value);
  // Replaces the record with the one in `data` (absent: no record, read again on next use).
  // Bytes that are not a save record throw nrbf::Error and leave the record as it was.
  static void setSave(const std::optional<std::vector<uint8_t>>& data);
  static void resetSave();

  // Debug operations on the instance's test record.
  saveObject testObject;
  void writeTest();
  void readTest();
  void clearSave();

  // The text form: one line, exactly the keys name, story, settings.
  static std::string toText(const saveObject& s);
  // A new record with each field the text holds; empty or unreadable text gives the defaults.
  static saveObject fromText(std::string_view text, bool* readable = nullptr);

  // The settings store the record lives in (default: the per-user data folder). Tests and tools
  // point it elsewhere; null goes back to the default.
  static void useStore(std::shared_ptr<SettingsStore> store);
  static SettingsStore& store();
};

template <>
struct nrbfBinding<saveGameManager::saveObject> {
  static constexpr const char* kClassName = "saveGameManager+saveObject";
  // Ours; reading accepts any library name, so records of other programs of the format load too.
  static constexpr const char* kLibraryName = "spire";
  static void write(const saveGameManager::saveObject& s, nrbf::Writer& w);
  static saveGameManager::saveObject read(const nrbf::Graph& g);
};

}  // namespace spire

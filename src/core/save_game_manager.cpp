#include "core/save_game_manager.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "core/cloud_save_manager.h"
#include "platform/core/log.h"
#include "platform/core/quote.h"
#include "platform/storage/settings_store.h"

namespace spire {

namespace {

std::shared_ptr<SettingsStore>& storeSlot() {
  static std::shared_ptr<SettingsStore> s;  // process-wide: the device has one store, whichever world asks
  return s;
}

const char* valueName(settingValues v) {
  switch (v) {
    case settingValues::musicVolume: return "musicVolume";
    case settingValues::sfxVolume: return "sfxVolume";
  }
  return nullptr;
}

constexpr settingValues kAllValues[] = {settingValues::musicVolume, settingValues::sfxVolume};

std::string volumesText(const saveGameManager::saveObject& s) {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  for (const auto& [key, v] : s.values)
    if (const char* n = valueName(key)) j[n] = v;
  return j.dump();
}

// Volumes are slider fractions; anything else read back is pulled into 0..1 and said so.
float volumeInRange(settingValues key, float v) {
  if (v >= 0.0f && v <= 1.0f) return v;
  float c = std::clamp(v, 0.0f, 1.0f);
  debugLog::warning(std::string("save: ") + valueName(key) + " " + std::to_string(v) + " is outside 0..1; using " +
                    std::to_string(c));
  return c;
}

// Overlays the local copy of the volumes; anything unreadable keeps what the record has.
void applyVolumes(saveGameManager::saveObject& s, const std::string& text) {
  if (text.empty()) return;
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) {
    debugLog::warning("save: the stored volumes are unreadable; keeping the defaults");
    return;
  }
  for (settingValues key : kAllValues)
    if (auto it = j.find(valueName(key)); it != j.end() && it->is_number()) {
      const double v = it->get<double>();
      if (std::isfinite(v)) s.values[key] = volumeInRange(key, float(std::clamp(v, -1.0, 2.0)));
    }
}

// The field's 32-bit value: absent when the key is missing; false when the key holds anything
// but a whole number in range (a string, 1.5, 2^40). 1.0 counts as 1.
bool int32Field(const nlohmann::json& j, const char* key, std::optional<int32_t>& out) {
  auto it = j.find(key);
  if (it == j.end()) return true;
  if (it->is_number_unsigned()) {
    if (it->get<uint64_t>() > uint64_t(INT32_MAX)) return false;
    out = int32_t(it->get<uint64_t>());
    return true;
  }
  if (it->is_number_integer()) {
    int64_t v = it->get<int64_t>();
    if (v < INT32_MIN || v > INT32_MAX) return false;
    out = int32_t(v);
    return true;
  }
  if (it->is_number_float()) {
    double d = it->get<double>();
    if (!std::isfinite(d) || d != std::trunc(d) || d < INT32_MIN || d > INT32_MAX) return false;
    out = int32_t(d);
    return true;
  }
  return false;
}

}  // namespace

// ---- the record

saveGameManager::saveObject::saveObject() {
  for (settingValues key : kAllValues) values[key] = 0.0f;
  setDefaults();
}

void saveGameManager::saveObject::setFlag(storyFlags flag, bool on) {
  story = on ? storyFlags(int32_t(story) | int32_t(flag)) : storyFlags(int32_t(story) & ~int32_t(flag));
}

void saveGameManager::saveObject::setFlag(gameSettings flag, bool on) {
  settings = on ? gameSettings(int32_t(settings) | int32_t(flag)) : gameSettings(int32_t(settings) & ~int32_t(flag));
}

void saveGameManager::saveObject::setDefaults() {
  values[settingValues::musicVolume] = 1.0f;
  values[settingValues::sfxVolume] = 1.0f;
}

// ---- text form

std::string saveGameManager::toText(const saveObject& s) {
  nlohmann::ordered_json j;
  j["name"] = s.name.value_or("");
  j["story"] = int32_t(s.story);
  j["settings"] = int32_t(s.settings);
  return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

saveGameManager::saveObject saveGameManager::fromText(std::string_view text, bool* readable) {
  saveObject s;
  if (readable) *readable = true;
  if (text.empty()) return s;
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) {
    if (readable) *readable = false;
    return s;
  }
  // A field of the wrong type makes the whole text unreadable: reading it as a default would let
  // the first setter overwrite the stored record for good.
  std::optional<int32_t> story, settings;
  auto name = j.find("name");
  if ((name != j.end() && !name->is_string()) || !int32Field(j, "story", story) || !int32Field(j, "settings", settings)) {
    if (readable) *readable = false;
    return saveObject();
  }
  if (name != j.end()) s.name = name->get<std::string>();
  if (story) s.story = storyFlags(*story);
  if (settings) s.settings = gameSettings(*settings);
  return s;
}

// ---- static service

void saveGameManager::useStore(std::shared_ptr<SettingsStore> store) { storeSlot() = std::move(store); }

SettingsStore& saveGameManager::store() {
  auto& s = storeSlot();
  if (!s) s = std::make_shared<SettingsStore>();
  return *s;
}

void saveGameManager::init() {
  if (!currentSave) readSave();
}

namespace {

// The record in a stored text. One that cannot be read is kept aside under kUnreadableKey
// first: the next write would otherwise overwrite it for good.
saveGameManager::saveObject readKeepingUnreadable(SettingsStore& st, const SettingsStore::Read& text, bool& readable) {
  readable = true;
  if (text.status == SettingsStore::ReadStatus::Failed) {
    // The file is there but cannot be read: move it aside rather than overwrite it later.
    const bool kept = st.moveAside(saveGameManager::kSaveKey, saveGameManager::kUnreadableKey);
    debugLog::error("save: the stored record cannot be read (" + text.error + "); starting from a new record" +
                    (kept ? " (the old file is kept under \"" + std::string(saveGameManager::kUnreadableKey) + "\")" : ""));
    return {};
  }
  auto s = saveGameManager::fromText(text.text, &readable);
  if (!readable) {
    debugLog::error("save: the stored record is not readable; starting from a new record (the old text is kept under \"" +
                    std::string(saveGameManager::kUnreadableKey) + "\")");
    st.set(saveGameManager::kUnreadableKey, text.text);
  }
  return s;
}

}  // namespace

void saveGameManager::readSave() {
  SettingsStore& st = store();
  // Both keys as of one moment, so a write by another process cannot fall between them.
  auto reads = st.readAll({kSaveKey, kVolumesKey});
  bool readable = true;
  saveObject s = readKeepingUnreadable(st, reads[0], readable);
  if (reads[1].status == SettingsStore::ReadStatus::Failed)
    debugLog::warning("save: the stored volumes cannot be read (" + reads[1].error + "); keeping the defaults");
  else if (readable)
    applyVolumes(s, reads[1].text);
  currentSave = std::move(s);
  cloudSaveManager::OpenSavedGame();
}

bool saveGameManager::keepUnreadableAside() {
  SettingsStore& st = store();
  bool readable = true;
  readKeepingUnreadable(st, st.readAll({kSaveKey})[0], readable);
  return !readable;
}

saveGameManager::saveObject saveGameManager::readStored(bool* readable) {
  auto reads = store().readAll({kSaveKey, kVolumesKey});
  bool ok = reads[0].status != SettingsStore::ReadStatus::Failed;
  saveObject s;
  if (ok) s = fromText(reads[0].text, &ok);
  if (ok && reads[1].status != SettingsStore::ReadStatus::Failed) applyVolumes(s, reads[1].text);
  if (readable) *readable = ok;
  return s;
}

bool saveGameManager::storeSave() {
  if (!currentSave) return false;
  // Text and volumes are one record: written together or not at all.
  return store().setAll({{kSaveKey, toText(*currentSave)}, {kVolumesKey, volumesText(*currentSave)}});
}

void saveGameManager::writeSave() {
  if (!currentSave) return;
  storeSave();
  cloudSaveManager::WriteSavedGame(objectSerialization::SerializeToByteArray(currentSave.get()));
}

bool saveGameManager::hasFlag(storyFlags flag) {
  init();
  return (int32_t(currentSave->story) & int32_t(flag)) == int32_t(flag);
}

void saveGameManager::setFlag(storyFlags flag, bool on) {
  init();
  currentSave->setFlag(flag, on);
  writeSave();
}

bool saveGameManager::hasFlag(gameSettings flag) {
  init();
  return (int32_t(currentSave->settings) & int32_t(flag)) == int32_t(flag);
}

void saveGameManager::setFlag(gameSettings flag, bool on) {
  init();
  currentSave->setFlag(flag, on);
  writeSave();
}

float saveGameManager::getValue(settingValues setting) {
  init();
  auto it = currentSave->values.find(setting);
  // Every record the game builds holds both entries; a missing one reads as its default.
  return it != currentSave->values.end() ? it->second : 1.0f;
}

void saveGameManager::setValue(settingValues setting, float value) {
  init();
  if (!std::isfinite(value)) {
    // The text form cannot hold it and the byte form would be refused: keep what is there.
    debugLog::error("save: refused a volume that is not a number");
    return;
  }
  currentSave->values[setting] = value;
  writeSave();
}

void saveGameManager::setSave(const std::optional<std::vector<uint8_t>>& data) {
  // Read fully before assigning: a failure leaves the current record as it was.
  currentSave = objectSerialization::Deserialize<saveObject>(data);
  debugLog::info("loaded save from cloud");
}

void saveGameManager::resetSave() {
  currentSave = saveObject();
  writeSave();
}

void saveGameManager::writeTest() {
  currentSave = testObject;
  writeSave();
}

void saveGameManager::readTest() {
  readSave();
  debugLog::info(currentSave->name.value_or(""));
}

void saveGameManager::clearSave() { resetSave(); }

// ---- byte form
//
// header (root 1) | library 2 | class 1 "saveGameManager+saveObject" {
//     name: String, story: Class storyFlags, settings: Class gameSettings, values: Class map }
//   name:     BinaryObjectString 3, or ObjectNull when absent
//   story:    class -3 "saveGameManager+storyFlags" { value__: Int32 }   (an enum, boxed inline)
//   settings: class -4 "saveGameManager+gameSettings" { value__: Int32 }
//   values:   MemberReference 4
// class 4 "saveGameManager+settingValueMap" { keys: Int32[], values: Single[] }
//   keys: MemberReference 5, values: MemberReference 6
// ArraySinglePrimitive 5 (Int32) | ArraySinglePrimitive 6 (Single) | MessageEnd

namespace {

constexpr const char* kStoryClass = "saveGameManager+storyFlags";
constexpr const char* kSettingsClass = "saveGameManager+gameSettings";
constexpr const char* kMapClass = "saveGameManager+settingValueMap";
constexpr int32_t kLibrary = 2;

nrbf::MemberType classType(const char* name) {
  return {nrbf::BinaryType::Class, nrbf::PrimitiveType::Int32, name, kLibrary};
}

void writeEnum(nrbf::Writer& w, int32_t id, const char* cls, int32_t value) {
  w.classWithMembersAndTypes(id, cls, {{"value__", {nrbf::BinaryType::Primitive, nrbf::PrimitiveType::Int32, "", 0}}},
                             kLibrary);
  w.int32(value);
}

[[noreturn]] void notASave(const std::string& why) { throw nrbf::Error("not a save record: " + why); }

const nrbf::Object& classObject(const nrbf::Graph& g, const nrbf::Member& m, const char* cls) {
  const nrbf::Object* o = nullptr;
  try {
    o = g.deref(m.value);
  } catch (const nrbf::Error&) {
  }
  if (!o || o->kind != nrbf::Object::Kind::Class || o->className != cls)
    notASave("member " + quote(m.name) + " is not a " + cls);
  return *o;
}

int32_t readEnum(const nrbf::Graph& g, const nrbf::Member& m, const char* cls) {
  const nrbf::Object& o = classObject(g, m, cls);
  if (o.members.size() != 1 || o.members[0].name != "value__") notASave(std::string(cls) + " has no single value__");
  const auto* p = std::get_if<nrbf::Primitive>(&o.members[0].value);
  if (!p || p->type != nrbf::PrimitiveType::Int32) notASave(std::string(cls) + " is not a 32-bit value");
  return int32_t(p->integer);
}

const nrbf::Object& primitiveArray(const nrbf::Graph& g, const nrbf::Object& map, const char* name,
                                   nrbf::PrimitiveType type) {
  const nrbf::Member* m = map.member(name);
  const nrbf::Object* o = nullptr;
  if (m) try {
      o = g.deref(m->value);
    } catch (const nrbf::Error&) {
    }
  if (!o || o->kind != nrbf::Object::Kind::PrimitiveArray || o->elementPrimitive != type)
    notASave(std::string("the volume map's ") + name + " are missing or of the wrong type");
  return *o;
}

}  // namespace

void nrbfBinding<saveGameManager::saveObject>::write(const saveGameManager::saveObject& s, nrbf::Writer& w) {
  w.header(1);
  w.library(kLibrary, kLibraryName);
  w.classWithMembersAndTypes(1, kClassName,
                             {{"name", {nrbf::BinaryType::String, nrbf::PrimitiveType::Int32, "", 0}},
                              {"story", classType(kStoryClass)},
                              {"settings", classType(kSettingsClass)},
                              {"values", classType(kMapClass)}},
                             kLibrary);
  if (s.name) w.objectString(3, *s.name);
  else w.objectNull();
  writeEnum(w, -3, kStoryClass, int32_t(s.story));
  writeEnum(w, -4, kSettingsClass, int32_t(s.settings));
  w.memberReference(4);

  using PT = nrbf::PrimitiveType;
  w.classWithMembersAndTypes(4, kMapClass,
                             {{"keys", {nrbf::BinaryType::PrimitiveArray, PT::Int32, "", 0}},
                              {"values", {nrbf::BinaryType::PrimitiveArray, PT::Single, "", 0}}},
                             kLibrary);
  w.memberReference(5);
  w.memberReference(6);
  std::vector<nrbf::Primitive> keys, values;
  for (const auto& [k, v] : s.values) {
    keys.push_back(nrbf::Primitive::int32(int32_t(k)));
    values.push_back(nrbf::Primitive::single(v));
  }
  w.arraySinglePrimitive(5, keys, PT::Int32);
  w.arraySinglePrimitive(6, values, PT::Single);
  w.messageEnd();
}

saveGameManager::saveObject nrbfBinding<saveGameManager::saveObject>::read(const nrbf::Graph& g) {
  const nrbf::Object& root = g.root();
  if (root.kind != nrbf::Object::Kind::Class || root.className != kClassName)
    throw nrbf::InvalidCast("not a save record: the root is " +
                            (root.kind == nrbf::Object::Kind::Class ? "a " + quote(root.className) : std::string("not a class")));
  static const char* const kMembers[] = {"name", "story", "settings", "values"};
  if (root.members.size() != 4) notASave("it has " + std::to_string(root.members.size()) + " members");
  for (size_t k = 0; k < 4; ++k)
    if (root.members[k].name != kMembers[k]) notASave("member " + std::to_string(k) + " is " + quote(root.members[k].name));

  saveGameManager::saveObject s;
  const nrbf::Member& name = root.members[0];
  if (!std::holds_alternative<nrbf::Null>(name.value)) {
    const nrbf::Object* o = nullptr;
    try {
      o = g.deref(name.value);
    } catch (const nrbf::Error&) {
    }
    if (!o || o->kind != nrbf::Object::Kind::String) notASave("name is not a string");
    s.name = o->text;
  }
  s.story = storyFlags(readEnum(g, root.members[1], kStoryClass));
  s.settings = gameSettings(readEnum(g, root.members[2], kSettingsClass));

  const nrbf::Object& map = classObject(g, root.members[3], kMapClass);
  const nrbf::Object& keys = primitiveArray(g, map, "keys", nrbf::PrimitiveType::Int32);
  const nrbf::Object& values = primitiveArray(g, map, "values", nrbf::PrimitiveType::Single);
  if (keys.elements.size() != values.elements.size()) notASave("the volume map's keys and values differ in count");
  // Entries the copy lacks keep their defaults, so every volume can always be read. Keys other
  // than the two volumes are left out; a volume that is no number at all refuses the copy.
  std::map<settingValues, float> seen;
  for (size_t k = 0; k < keys.elements.size(); ++k) {
    auto key = settingValues(int32_t(std::get<nrbf::Primitive>(keys.elements[k]).integer));
    const double v = std::get<nrbf::Primitive>(values.elements[k]).real;
    if (!seen.emplace(key, float(std::clamp(std::isfinite(v) ? v : 0.0, -1.0, 2.0))).second)
      notASave("the volume map holds a key twice");
    if (!std::isfinite(v)) notASave("a volume is not a finite number");
  }
  for (const auto& [k, v] : seen) {
    if (valueName(k)) s.values[k] = volumeInRange(k, v);
    else debugLog::warning("save: value key " + std::to_string(int32_t(k)) + " is no volume this version knows; left out");
  }
  return s;
}

}  // namespace spire

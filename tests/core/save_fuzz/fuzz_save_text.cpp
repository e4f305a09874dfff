// The save record's two stored forms on hostile input. Bytes are read as the "save" text: text
// called readable must write back to the same record; text called unreadable must give the
// defaults. Bytes that start with the serialization header are also read as the cloud copy,
// whose volumes must come out finite and within 0..1.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "core/save_game_manager.h"
#include "platform/core/log.h"

using spire::saveGameManager;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static spire::LogCapture quiet;  // warnings about clamped volumes are expected
  quiet.clear();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  bool readable = false;
  const saveGameManager::saveObject s = saveGameManager::fromText(text, &readable);
  if (readable) {
    bool again = false;
    const saveGameManager::saveObject back = saveGameManager::fromText(saveGameManager::toText(s), &again);
    if (!again || back.story != s.story || back.settings != s.settings || back.name.value_or("") != s.name.value_or(""))
      std::abort();
  } else if (!(s == saveGameManager::saveObject())) {
    std::abort();
  }
  if (size > 0 && data[0] == 0) {
    try {
      auto record = spire::objectSerialization::Deserialize<saveGameManager::saveObject>(std::vector<uint8_t>(data, data + size));
      if (record)
        for (const auto& [key, v] : record->values)
          if (!std::isfinite(v) || v < 0.0f || v > 1.0f) std::abort();
    } catch (const std::exception&) {
    }
  }
  return 0;
}

// Feeds arbitrary bytes to spire-tower's --settings reader: settings within their ranges or a
// reason, and a refusal leaves the settings as they were.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "generation/floor_settings_json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  spire::levelGeneratorHelper::floorSettings f;
  f.sidePathAmount = 11;
  auto err = spire::readFloorSettings(std::string(reinterpret_cast<const char*>(data), size), f);
  if (err && f.sidePathAmount != 11) std::abort();
  if (!err) {
    if (f.mainPathAmount < 1 || f.mainPathAmount > 10000 || f.roomAmount < 0 || f.roomAmount > 10000) std::abort();
    const auto& p = f.probability;
    for (float r : {p.useMapTiles, p.connectRateHorizontal, p.connectRateVertical, p.extrudeTiles, p.spawnBuilder,
                    p.facadeDecoration})
      if (!(r >= 0 && r <= 1)) std::abort();
  }
  return 0;
}

/*
 * Turns JSON text into floor settings through a working copy that replaces the caller's object
 * only after every key has passed. Keys are dispatched by name to two range checkers, one for
 * whole amounts and one for rates; each returns an error text or nullopt and writes its field only
 * on success. The first error ends the read.
 */
#include "generation/floor_settings_json.h"

#include <nlohmann/json.hpp>

namespace spire {

namespace {

using json = nlohmann::json;

// Refuses 5.0 as well as text, since the parser keeps a number with a decimal point as floating
// point.
std::optional<std::string> amount(const json& v, const std::string& key, int32_t min, int32_t& out) {
  if (!v.is_number_integer()) return key + " wants a whole number";
  // The value as written: 18446744073709551615 read as a signed number would say "got -1".
  const bool inRange = v.is_number_unsigned() ? v.get<uint64_t>() <= 10000 && int64_t(v.get<uint64_t>()) >= min
                                              : v.get<int64_t>() >= min && v.get<int64_t>() <= 10000;
  if (!inRange) return key + " wants " + std::to_string(min) + " to 10000, got " + v.dump();
  // The range test has passed, so the value is at most 10000 and the narrowing loses nothing.
  out = static_cast<int32_t>(v.get<int64_t>());
  return std::nullopt;
}

std::optional<std::string> rate(const json& v, const std::string& key, float& out) {
  if (!v.is_number()) return "probability." + key + " wants a number";
  const double r = v.get<double>();
  // Written as a negated test so that NaN, which fails both comparisons, would be refused too.
  if (!(r >= 0 && r <= 1)) return "probability." + key + " wants 0 to 1, got " + v.dump();
  out = static_cast<float>(r);
  return std::nullopt;
}

}  // namespace

std::optional<std::string> readFloorSettings(const std::string& jsonText, levelGeneratorHelper::floorSettings& out) {
  // The JSON reader stops at a NUL byte, which would let anything ride along after it.
  if (auto nul = jsonText.find('\0'); nul != std::string::npos)
    return "not one JSON object (a NUL byte at offset " + std::to_string(nul) + ")";
  // The false argument turns parse exceptions off; bad text yields a discarded value instead.
  const json doc = json::parse(jsonText, nullptr, false);
  if (doc.is_discarded()) return std::string("not valid JSON");
  if (!doc.is_object()) return std::string("the settings must be a JSON object");
  levelGeneratorHelper::floorSettings f = out;
  for (const auto& [key, value] : doc.items()) {
    std::optional<std::string> err;
    if (key == "sidePathAmount") err = amount(value, key, 0, f.sidePathAmount);
    else if (key == "roomAmount") err = amount(value, key, 0, f.roomAmount);
    // A floor without a main path cannot be routed at all.
    else if (key == "mainPathAmount") err = amount(value, key, 1, f.mainPathAmount);
    else if (key == "horizontalBranchAmount") err = amount(value, key, 0, f.horizontalBranchAmount);
    else if (key == "probability") {
      if (!value.is_object()) return std::string("probability must be a JSON object");
      auto& p = f.probability;
      for (const auto& [rk, rv] : value.items()) {
        if (rk == "useMapTiles") err = rate(rv, rk, p.useMapTiles);
        else if (rk == "connectRateHorizontal") err = rate(rv, rk, p.connectRateHorizontal);
        else if (rk == "connectRateVertical") err = rate(rv, rk, p.connectRateVertical);
        else if (rk == "extrudeTiles") err = rate(rv, rk, p.extrudeTiles);
        else if (rk == "spawnBuilder") err = rate(rv, rk, p.spawnBuilder);
        else if (rk == "facadeDecoration") err = rate(rv, rk, p.facadeDecoration);
        else err = "unknown key probability." + rk;
        // Must return inside the loop, because the next rate would overwrite err and hide this
        // failure.
        if (err) return err;
      }
    } else {
      err = "unknown key " + key;
    }
    if (err) return err;
  }
  // The working copy also took over any bags already in out, and they are rebuilt from the rates
  // only while dict is empty.
  f.probability.dict.reset();  // new rates want fresh bags
  out = std::move(f);
  return std::nullopt;
}

}  // namespace spire

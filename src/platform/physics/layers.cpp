/*
 * Serves one process-wide table of 32 layer names, created on first use, and turns names into
 * indices and bit masks.
 */
#include "platform/physics/layers.h"

namespace spire {

namespace {
std::array<std::string, 32>& layerNames() {
  static std::array<std::string, 32> names = [] {
    std::array<std::string, 32> n;
    n[0] = "Default";
    return n;
  }();
  return names;
}
}  // namespace

int LayerMask::nameToLayer(std::string_view name) {
  // Unnamed slots hold empty strings, so an empty name would otherwise match the first of them.
  if (name.empty()) return -1;
  auto& names = layerNames();
  for (int i = 0; i < 32; ++i)
    if (names[size_t(i)] == name) return i;
  return -1;
}

const std::string& LayerMask::layerToName(int layer) {
  static const std::string empty;
  if (layer < 0 || layer > 31) return empty;
  return layerNames()[size_t(layer)];
}

void LayerMask::setLayerName(int layer, std::string name) {
  if (layer < 0 || layer > 31) return;
  layerNames()[size_t(layer)] = std::move(name);
}

LayerMask LayerMask::getMask(std::initializer_list<std::string_view> names) {
  uint32_t bits = 0;
  for (std::string_view n : names) {
    int l = nameToLayer(n);
    // Unknown names are skipped; layers 0 and 3 give 1 | 8 = 9.
    if (l >= 0) bits |= 1u << l;
  }
  return LayerMask(bits);
}

Physics2DSettings& Physics2DSettings::project() {
  static Physics2DSettings s;
  return s;
}

}  // namespace spire

#pragma once
// Physics layers 0..31, named in the project data, and masks of them. The layer of a collider is
// the layer of its scene object.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/math/vec.h"

namespace spire {

struct LayerMask {
  uint32_t value = 0xFFFFFFFFu;

  constexpr LayerMask() = default;
  constexpr explicit LayerMask(uint32_t bits) : value(bits) {}
  static constexpr LayerMask all() { return LayerMask(0xFFFFFFFFu); }
  static constexpr LayerMask none() { return LayerMask(0u); }
  static constexpr LayerMask ofLayer(int layer) {
    return layer >= 0 && layer < 32 ? LayerMask(1u << layer) : none();
  }
  constexpr bool contains(int layer) const {
    return layer >= 0 && layer < 32 && (value & (1u << layer)) != 0;
  }
  constexpr LayerMask operator|(LayerMask o) const { return LayerMask(value | o.value); }
  constexpr LayerMask operator&(LayerMask o) const { return LayerMask(value & o.value); }
  constexpr LayerMask operator~() const { return LayerMask(~value); }
  constexpr bool operator==(const LayerMask&) const = default;

  // Project-wide layer names. Unknown names give -1 and add nothing to a mask.
  static int nameToLayer(std::string_view name);
  static const std::string& layerToName(int layer);  // "" when unnamed or out of range
  static void setLayerName(int layer, std::string name);
  static LayerMask getMask(std::initializer_list<std::string_view> names);
};

class SceneObject;

// What a query looks at besides its shape: the layers, whether trigger colliders count (by
// default as the world's queriesHitTriggers says), and an object whose colliders, its own and
// those of everything below it, are left out (a character testing the ground under itself).
struct QueryFilter {
  enum class Triggers : uint8_t { AsWorld, Hit, Ignore };
  LayerMask layers = LayerMask::all();
  Triggers triggers = Triggers::AsWorld;
  const SceneObject* ignore = nullptr;
};

// Physics project data. Every new physics world starts from project(); a world's own copy can
// then be changed (tests, tools).
struct Physics2DSettings {
  Vec2 gravity{0, -9.81f};
  bool queriesHitTriggers = true;
  // Kinematic bodies far from every dynamic body are moved outside Box2D (the same motion, the
  // same contacts, a fraction of the cost). Off only to compare against.
  bool parkKinematics = true;
  LayerMask defaultQueryLayers = LayerMask::all();
  // Row i: the layers that layer i collides with. Kept symmetric by setLayerCollision.
  std::array<uint32_t, 32> collisionMatrix = filledMatrix();

  bool layersCollide(int a, int b) const {
    return a >= 0 && a < 32 && b >= 0 && b < 32 && (collisionMatrix[size_t(a)] & (1u << b)) != 0;
  }
  void setLayerCollision(int a, int b, bool collide) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    if (collide) {
      collisionMatrix[size_t(a)] |= 1u << b;
      collisionMatrix[size_t(b)] |= 1u << a;
    } else {
      collisionMatrix[size_t(a)] &= ~(1u << b);
      collisionMatrix[size_t(b)] &= ~(1u << a);
    }
  }
  static Physics2DSettings& project();

 private:
  static std::array<uint32_t, 32> filledMatrix() {
    std::array<uint32_t, 32> m{};
    m.fill(0xFFFFFFFFu);
    return m;
  }
};

}  // namespace spire

#pragma once
// The kit every image generator under tools/ draws with: an 8-bit RGBA pixel, the two integer
// hashes that stand in for randomness (so a generator writes the same file on every run), and
// PNG writing through one encoder with fixed settings, so the committed assets can be rewritten
// byte for byte and compared (tests/tools/regenerate_assets.sh). The shaded sprite canvas the
// character generators share is in raster/sprite.h.
#include <cstdint>
#include <string>

namespace raster {

struct Rgba8 {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Rgba8&) const = default;
};

// Mixes all 32 bits of x into every bit of the result (a "lowbias32" finaliser).
uint32_t mix32(uint32_t x);
// A hash of a lattice point and a seed: stone-to-stone variation, noise lattices.
uint32_t hash2(int x, int y, uint32_t seed = 0);
// hash2's low 16 bits as a value in [0, 1].
float unit16(uint32_t h);

// Writes w x h pixels of `channels` bytes each (3: RGB, 4: RGBA), rows top first. On failure it
// logs "could not write PATH" and answers false.
bool writePng(const std::string& path, int w, int h, int channels, const void* pixels);

}  // namespace raster

/*
 * Hashes draw on nothing but their arguments, in wrapping unsigned arithmetic, and pixel buffers
 * pass an argument check before the PNG encoder sees them.
 */
#include "raster/raster.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "platform/core/log.h"

namespace raster {

uint32_t mix32(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352d;
  x ^= x >> 15;
  x *= 0x846ca68b;
  x ^= x >> 16;
  return x;
}

uint32_t hash2(int x, int y, uint32_t seed) {
  // The casts make negative coordinates and overflowing products wrap, which is well defined for
  // unsigned values.
  uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

float unit16(uint32_t h) { return float(h & 0xffff) / 65535.0f; }

bool writePng(const std::string& path, int w, int h, int channels, const void* pixels) {
  // Rows must be packed without padding, since the stride is w * channels.
  if (w <= 0 || h <= 0 || (channels != 3 && channels != 4) || !pixels ||
      !stbi_write_png(path.c_str(), w, h, channels, pixels, w * channels)) {
    spire::debugLog::error("could not write " + path);
    return false;
  }
  return true;
}

}  // namespace raster

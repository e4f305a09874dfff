#include "generation/random_bags.h"

namespace spire {

boolBag::boolBag(float chance, int32_t samples) {
  // The float accumulation is deliberate: it fixes the bag contents (101 entries for 100
  // samples), and with them every later draw of a seed.
  if (samples < 1) samples = 1;  // a non-positive count would never reach 1
  const float step = 1.0f / static_cast<float>(samples);
  volatile float sum = 0.0f;  // keep every addition in 32 bits
  do {
    data.push_back(sum < chance);
    sum = step + sum;
  } while (sum < 1.0f);
  cursor = count() - 1;
}

}  // namespace spire

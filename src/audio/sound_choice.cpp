/*
 * Picks clip indices and scales sound levels without keeping state; the caller supplies the
 * previous index.
 */
#include "audio/sound_choice.h"

namespace spire {

int pickClip(Random& random, int count, int previous) {
  if (count <= 1) return 0;
  int index = random.rangeInt(0, count - 1);
  while (index == previous) index = random.rangeInt(0, count - 1);
  return index;
}

soundLevel muffle(soundLevel level, bool underWater) {
  if (!underWater) return level;
  // Volume 0.8 at pitch 1.5 becomes 0.2 at pitch 1.
  return {level.volume * 0.25f, level.pitch / 1.5f};
}

}  // namespace spire

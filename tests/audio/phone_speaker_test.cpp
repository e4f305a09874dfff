// The game's sounds as a phone's small speaker plays them: it gives back little below a few
// hundred hertz, so every effect must carry a fair share of its energy above 1 kHz (its click,
// scuff or ring) to be heard at all. (Before: landings 0.1-0.3 %, footsteps about 1 %.)
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/asset_paths.h"

namespace spire {
namespace {

// Share of a clip's energy above `hz`: a fourth-order Butterworth high-pass (two biquads) over the
// left channel, its energy against the whole.
double shareAbove(const AudioClip& c, double hz) {
  const double w = 2 * 3.14159265358979 * hz / c.sampleRate(), cw = std::cos(w), sw = std::sin(w);
  double total = 0, high = 0;
  double z[2][2] = {{0, 0}, {0, 0}};
  const double qs[2] = {0.5411961, 1.3065630};
  double b[2][3], a[2][3];
  for (int k = 0; k < 2; ++k) {
    const double alpha = sw / (2 * qs[k]);
    b[k][0] = (1 + cw) / 2, b[k][1] = -(1 + cw), b[k][2] = (1 + cw) / 2;
    a[k][0] = 1 + alpha, a[k][1] = -2 * cw, a[k][2] = 1 - alpha;
  }
  for (size_t i = 0; i < c.frames(); ++i) {
    double x = c.sample(i, 0);
    total += x * x;
    for (int k = 0; k < 2; ++k) {  // transposed direct form II
      const double y = (b[k][0] * x + z[k][0]) / a[k][0];
      z[k][0] = (b[k][1] * x - a[k][1] * y) + z[k][1];
      z[k][1] = b[k][2] * x - a[k][2] * y;
      x = y;
    }
    high += x * x;
  }
  return total > 0 ? high / total : 0;
}

TEST(PhoneSpeaker, EveryEffectOfThePlayerAndTheMenusCarriesAnEighthOfItsEnergyAbove1kHz) {
  // The one-shots of the player, the level and the menus (the music and the state loops are
  // beds under them, not effects).
  const char* names[] = {"jump-1", "jump-2", "jump-3", "airjump", "wallflip", "groundpound", "land-1", "land-2",
                         "land-3", "crouch", "menu-open", "menu-click", "pickup", "hurt", "pickup-money-1",
                         "pickup-money-2", "pickup-money-3", "pickup-treasure", "defeat", "level-complete", "splash-enter",
                         "splash-exit", "crumble-block", "crusher", "construction", "enter", "walk-step-1",
                         "walk-step-2", "walk-step-3", "walk-step-4"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    auto clip = AudioClip::load(assets::path(std::string("sounds/") + name + ".ogg"));
    ASSERT_TRUE(clip);
    const double share = shareAbove(*clip, 1000);
    if (std::getenv("SPIRE_SOUND_REPORT")) std::printf("%-20s %5.1f %% above 1 kHz\n", name, share * 100);
    EXPECT_GE(share, 0.12);
  }
}

}  // namespace
}  // namespace spire

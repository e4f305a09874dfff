// The tower HUD as drawn on a phone's screen: the height meter's lit part is the climbed share of
// the meter's well, to a pixel, from empty to full.
#include <gtest/gtest.h>

#include <memory>

#include "core/game_manager.h"
#include "platform/core/world.h"
#include "platform/render/render_system.h"
#include "scenes/scene_list.h"
#include "screen_window.h"
#include "ui/game_state_visuals.h"

namespace spire {
namespace {

TEST(HudPixels, HeightMeterLightsTheClimbedShareOfItsWell) {
  if (!testing::phoneWindow()) GTEST_SKIP() << "no offscreen GL context can be created here";
  auto registry = std::make_shared<SceneRegistry>();
  registerGameScenes(*registry);
  World world(registry);
  RenderSystem::globals().clear();
  auto& rs = world.getOrAddSystem<RenderSystem>();
  ASSERT_TRUE(rs.attachGL());
  rs.setScreenSize({float(testing::kPhoneW), float(testing::kPhoneH)});
  world.random().reseed(2);
  world.loadSceneNow("tower0");
  for (int i = 0; i < 60; ++i) world.frame(1.0f / 60);  // the opening wipe has faded the HUD in
  gameManager* gm = gameManager::self.get();
  gameStateVisuals* hud = gameStateVisuals::self.get();
  ASSERT_TRUE(gm && hud);
  ASSERT_GT(gm->levelHeight, 0);
  // Frozen, so only the HUD's own step reads the height set here.
  world.setTimeScale(0);

  // The meter's well: 60 pixels of art at three canvas units each, 2 art pixels in from the
  // frame at (26, 66) from the top left; its top row is the brightest of the fill.
  const int wellX = 26 + 6, wellW = 180, row = 66 + 6;
  for (float share : {0.0f, 1.0f / 6, 0.25f, 0.5f, 0.8f, 1.0f}) {
    SCOPED_TRACE(share);
    gm->height = share * gm->levelHeight;
    hud->fixedUpdate(0.02f);
    world.frame(1.0f / 60);
    std::vector<uint8_t> px = rs.readScreenPixels();
    ASSERT_EQ(px.size(), size_t(testing::kPhoneW) * testing::kPhoneH * 4);
    int lit = 0, firstLit = -1;
    for (int x = wellX - 6; x < wellX + wellW + 6; ++x) {
      const uint8_t* p = &px[(size_t(row) * testing::kPhoneW + x) * 4];
      // The fill's gold (1, 0.78, 0.25) and nothing else on the HUD.
      if (p[0] > 220 && p[1] > 160 && p[1] < 220 && p[2] < 110) {
        ++lit;
        if (firstLit < 0) firstLit = x;
      }
    }
    EXPECT_NEAR(lit, share * wellW, 1);
    if (lit > 0) EXPECT_EQ(firstLit, wellX) << "the fill starts at the well's left edge";
  }
  rs.detachGL();
  RenderSystem::globals().clear();
}

}  // namespace
}  // namespace spire

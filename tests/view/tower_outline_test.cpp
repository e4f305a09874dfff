// No sky through the tower: tower0 drawn in a hidden portrait window on a few seeds and moments of
// a climb, with the sky left out and the camera cleared to a key green; inside the tower's outline
// (which fills a portrait screen's width) no key pixel may show, so every pillar, seam, gap tile
// and raised cell is closed. A long run on a real GL picture (a minute or more on a software
// rasterizer), so it is run by hand, as the look's screenshots are:
//   build/release/tests/view/test_view --gtest_also_run_disabled_tests --gtest_filter='TowerOutline*'
// (SPIRE_OUTLINE_SHOTS=DIR writes each failing picture there.)
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/mesh.h"
#include "platform/render/post_effect.h"
#include "platform/render/render_system.h"
#include "platform/render/window.h"
#include "scenes/control_port.h"
#include "scenes/scene_list.h"
#include "support/climb_bot.h"
#include "support/headless_world.h"

namespace spire {
namespace {

TEST(TowerOutline, DISABLED_NoSkyShowsThroughTheTowerOnSeveralSeedsAndMoments) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  auto registry = std::make_shared<SceneRegistry>();
  registerGameScenes(*registry);
  constexpr int kW = 540, kH = 960;
  for (int32_t seed : {3, 5, 11}) {
    SCOPED_TRACE(seed);
    LogCapture quiet;
    World world(registry);
    WindowOptions o;
    o.width = kW;
    o.height = kH;
    o.hidden = true;
    o.vsync = false;
    auto window = Window::create(o);
    ASSERT_TRUE(window);
    window->attach(world);
    loadHeadlessTower(world, seed);
    ControlPort port(world);
    climbBot bot(seed);
    for (int f = 1; f <= 900; ++f) {
      if (auto v = viewPlayer(world))
        for (const std::string& c : bot.decide(*v)) port.handle(c);
      const bool look = f % 300 == 0;
      Camera* cam = Camera::main(world);
      std::vector<bool> wasOn;
      if (look && cam) {
        // The picture without what lies behind the tower: the sky's cylinder off, the clear colour
        // a green nothing in the game uses, and no post effect to tint it.
        if (SceneObject* sky = world.find("sky"))
          if (auto* r = sky->getComponent<MeshRenderer>()) r->setEnabled(false);
        cam->backgroundColor = Rgba(0, 1, 0, 1);
        for (auto& e : cam->postEffects) {
          wasOn.push_back(e && e->enabled);
          if (e) e->enabled = false;
        }
      }
      world.frame(ControlPort::kFrameStep);
      window->sync(world);
      window->swap();
      if (!look || !cam) continue;
      SCOPED_TRACE(f);
      const std::vector<uint8_t> px = world.system<RenderSystem>()->readScreenPixels();
      ASSERT_EQ(px.size(), size_t(kW) * kH * 4);
      int keyed = 0, firstX = -1, firstY = -1;
      // Below the HUD's panels and inside the screen's sides.
      for (int y = kH * 15 / 100; y < kH * 95 / 100; ++y)
        for (int x = kW / 20; x < kW * 19 / 20; ++x) {
          const uint8_t* p = &px[(size_t(y) * kW + x) * 4];
          if (p[1] > 180 && p[0] < 90 && p[2] < 90) {
            if (keyed++ == 0) firstX = x, firstY = y;
          }
        }
      if (keyed && std::getenv("SPIRE_OUTLINE_SHOTS")) {
        const std::string path = std::string(std::getenv("SPIRE_OUTLINE_SHOTS")) + "/outline_" + std::to_string(seed) +
                                 "_" + std::to_string(f) + ".png";
        writePng(path, kW, kH, px);
      }
      std::printf("seed %d frame %d: %d sky pixels inside the tower (first at %d, %d)\n", seed, f, keyed, firstX, firstY);
      EXPECT_EQ(keyed, 0) << "sky pixels inside the tower, the first at " << firstX << ", " << firstY;
      if (SceneObject* sky = world.find("sky"))
        if (auto* r = sky->getComponent<MeshRenderer>()) r->setEnabled(true);
      for (size_t i = 0; i < cam->postEffects.size() && i < wasOn.size(); ++i)
        if (auto& e = cam->postEffects[i]) e->enabled = wasOn[i];
    }
  }
}

}  // namespace
}  // namespace spire

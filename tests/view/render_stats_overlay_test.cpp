// The debug view of what a frame asks of the GPU: the "DebugView" button (F3) shows it, and
// the control port's renderStats block reports the counts while it is shown.
#include <nlohmann/json.hpp>

#include "platform/render/render_fixture.h"
#include "scenes/control_port.h"
#include "support/headless_world.h"
#include "view/render_stats_overlay.h"

namespace spire::testing {
namespace {

using RenderStatsOverlay = RenderScene;

TEST_F(RenderStatsOverlay, TheDebugButtonShowsTheCountsOfTheFrameOnTheGpu) {
  addHeadlessInput(world);
  sprite({1, 0, 0}, {0.5f, 0.5f});  // one unit square: a quarter of the 2 x 2 view
  world.createObject("debug").addComponent<renderStatsOverlay>();
  ControlPort port(world);
  auto block = [&] { return nlohmann::json::parse(port.handle("state"))["renderStats"]; };

  port.handle("step 2");
  EXPECT_TRUE(block().is_null()) << "hidden: no block (a headless session would count nothing)";
  EXPECT_FALSE(rs->countGpuWork) << "not counted (nor waited for) while hidden";
  EXPECT_GE(rs->stats().drawCalls, 1);

  port.handle("button DebugView down");
  port.handle("step 1");
  port.handle("button DebugView up");
  port.handle("step 2");
  nlohmann::json on = block();
  EXPECT_EQ(on["shown"], true);
  EXPECT_GE(on["drawCalls"].get<int>(), 1);
  EXPECT_TRUE(rs->countGpuWork);
  if (!gl::isES()) {
    ASSERT_FALSE(on["gpu"].is_null());
    EXPECT_GE(on["gpu"]["triangles"].get<int>(), 2);
    // the sprite's quarter of the screen, plus the overlay's own lines
    EXPECT_GT(on["gpu"]["fragmentsPerPixel"].get<double>(), 0.24);
    EXPECT_LT(on["gpu"]["fragmentsPerPixel"].get<double>(), 1.0);
    EXPECT_GT(on["gpu"]["frameMs"].get<double>(), 0.0);
  }
  EXPECT_NE(renderStatsOverlay::describe(*rs).find("draw calls"), std::string::npos);

  port.handle("button DebugView down");
  port.handle("step 1");
  EXPECT_TRUE(block().is_null());
  EXPECT_FALSE(rs->countGpuWork);
}

}  // namespace
}  // namespace spire::testing

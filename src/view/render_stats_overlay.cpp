/*
 * Puts the renderer's counters on screen and gives the same figures to a state block while an
 * overlay is shown. update() watches the button, setShown() changes the flag and the renderer's
 * GPU counting together, and lateUpdate() draws the text that describe() builds. Code that shows
 * or hides the overlay should go through setShown(), since writing `shown` alone leaves the
 * counting as it was.
 */
#include "view/render_stats_overlay.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "platform/core/state_block.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/render/render_system.h"

namespace spire {

namespace {

const StateBlock kRenderStatsBlock("renderStats", [](World& w) -> nlohmann::json {
  // Only while shown: what a headless session counts (nothing is drawn) differs from a
  // windowed one's, and the two otherwise answer alike.
  auto* rs = w.system<RenderSystem>();
  bool shown = false;
  w.enabled<renderStatsOverlay>().each([&](renderStatsOverlay& o) { shown = shown || o.shown; });
  if (!rs || !shown) return nullptr;
  const RenderStats& s = rs->stats();
  nlohmann::json gpu = nullptr;
  // `gpu` stays null unless the renderer has a valid count, so readers of the block must allow for
  // that.
  if (const GpuWork& g = rs->gpuWork(); g.valid) {
    const Vec2 px = rs->screenSize();
    // Vertices are three per triangle, so shared corners count again: 100 triangles give 300. On a
    // 1920 x 1080 screen, 4,147,200 samples come to 2.0 fragments per pixel.
    gpu = {{"triangles", g.primitives},
           {"vertices", g.primitives * 3},
           {"fragmentsPerPixel", double(g.samples) / (double(px.x) * double(px.y))},
           {"frameMs", rs->gpuFrameMs()}};
  }
  return {{"shown", shown},       {"drawCalls", s.drawCalls},   {"textureBinds", s.textureBinds},
          {"batchVertices", s.vertices}, {"cameras", s.cameras}, {"postEffects", s.postEffects},
          {"gpu", gpu}};
});

}  // namespace

void renderStatsOverlay::update(float) {
  if (InputSystem::of(world()).getButtonDown("DebugView")) setShown(!shown);
}

void renderStatsOverlay::setShown(bool on) {
  shown = on;
  if (auto* rs = world().system<RenderSystem>()) rs->countGpuWork = on;
}

void renderStatsOverlay::onDisable() {
  // Without this a disabled overlay would leave the renderer counting. It also means the overlay
  // is hidden when enabled again.
  if (shown) setShown(false);
}

std::string renderStatsOverlay::describe(const RenderSystem& rs) {
  const RenderStats& s = rs.stats();
  // Used for each line in turn, which is why the first is copied into `out` before the second is
  // formatted.
  char buf[256];
  std::snprintf(buf, sizeof buf, "draw calls %d, texture binds %d, batched vertices %d", s.drawCalls, s.textureBinds,
                s.vertices);
  std::string out = buf;
  if (const GpuWork& g = rs.gpuWork(); g.valid) {
    const Vec2 px = rs.screenSize();
    // The cast makes the argument match %llu whatever integer type the counter has.
    std::snprintf(buf, sizeof buf, "\nGPU: %llu vertices, %.2f screens of fragments, %.1f ms",
                  static_cast<unsigned long long>(g.primitives * 3), double(g.samples) / (double(px.x) * double(px.y)),
                  rs.gpuFrameMs());
    out += buf;
  } else {
    out += "\nGPU: not counted on this context";
  }
  return out;
}

void renderStatsOverlay::lateUpdate(float) {
  if (!shown) return;
  auto* rs = world().system<RenderSystem>();
  if (!rs) return;
  ScreenText t;
  t.text = describe(*rs);
  t.fontSize = 18;
  t.richText = false;
  t.alignment = TextAnchor::LowerLeft;
  // Leaves 10 pixels free on either side: a screen 1920 wide gives a box from 10 to 1910.
  t.rect = {10, 110, rs->screenSize().x - 20, 60};
  rs->drawScreenText(t);
}

}  // namespace spire

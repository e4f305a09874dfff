// The default pointer picker through the main camera: 2D colliders and 3D mesh triangles.
#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/picking3d.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"

namespace spire {
namespace {

// Logs presses only, so a press and its release leave at most one line. The index is -1 for a 2D
// collider and the triangle number for a mesh.
struct Recorder : Behaviour<Recorder> {
  std::vector<std::string>* log = nullptr;
  void onPointerDown(const PointerEvent& e) override {
    log->push_back(object().name() + " " + std::to_string(e.triangleIndex));
  }
};

TEST(PointerPick, PressesReachTheNearestColliderUnderThePointer) {
  World world;
  // The options in order: no SDL polling, no config file, no folder.
  auto& input = world.addSystem<InputSystem>(InputSystem::Options{false, false, {}});
  world.addSystem<RenderSystem>().setScreenSize({100, 100});
  SceneObject& cam = world.createObject("camera");
  cam.setTag("MainCamera");
  cam.transform().setPosition({0, 0, -10});
  cam.addComponent<Camera>().orthographicSize = 5;  // 10 pixels per unit, origin at (50, 50)

  std::vector<std::string> log;
  auto box = [&](const char* name, Vec2 at) {
    SceneObject& o = world.createObject(name);
    o.transform().setPosition({at, 0});
    o.addComponent<BoxCollider2D>().setSize({1, 1});
    o.addComponent<Recorder>().log = &log;
  };
  // The corner, not the centre, sits at the given place, and the scale makes the square 2 by 2.
  // Triangle 0 is the lower right half and triangle 1 the upper left.
  auto square = [&](const char* name, Vec3 at) {
    SceneObject& o = world.createObject(name);
    o.transform().setPosition(at);
    o.transform().setLocalScale({2, 2, 1});
    o.addComponent<MeshCollider3D>().setMesh({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {0, 1, 2, 0, 2, 3});
    o.addComponent<Recorder>().log = &log;
  };
  box("crate", {2, 0});
  square("globe", {-4, 0, 5});
  box("behind the screen", {-3, -3});
  square("screen", {-4, -4, -1});  // nearer to the camera than the z = 0 plane
  box("in front of the wall", {3, -3});
  square("wall", {2, -4, 5});

  struct Case { Vec2 screen; std::string want; };
  // World position is (pixel - 50) / 10. Pixel (15, 65) is (-3.5, 1.5), in the upper left of the
  // globe, hence triangle 1. Pixel (17, 23) is (-3.3, -2.7), where a box and the screen overlap,
  // and the screen at z = -1 is nearer.
  const Case cases[] = {
      {{70, 50}, "crate -1"},
      {{15, 65}, "globe 1"},   // upper-left half of the square
      {{25, 55}, "globe 0"},
      {{17, 23}, "screen 1"},
      {{80, 20}, "in front of the wall -1"},
      {{95, 95}, ""},
  };
  for (const Case& c : cases) {
    log.clear();
    input.inject({RawInput::Kind::PointerDown, -1, 0, false, c.screen.x, c.screen.y});
    world.frame(1 / 60.f);
    // The release gets its own frame, so the next case starts with a new press.
    input.inject({RawInput::Kind::PointerUp, -1, 0, false, c.screen.x, c.screen.y});
    world.frame(1 / 60.f);
    EXPECT_EQ(log.empty() ? "" : log[0], c.want) << c.screen.x << "," << c.screen.y;
    EXPECT_LE(log.size(), 1u);
  }
}

}  // namespace
}  // namespace spire

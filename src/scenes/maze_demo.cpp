#include "scenes/maze_demo.h"

#include "generation/maze_generator.h"
#include "platform/core/asset_paths.h"
#include "platform/core/scene_object.h"
#include "platform/render/camera.h"
#include "platform/render/texture.h"
#include "scenes/scene_parts.h"
#include "scenes/screen_look.h"
#include "view/fit_camera_to_area.h"

namespace spire {

void registerMazeDemoScene(SceneRegistry& registry) {
  registry.add("maze", [](Scene& scene) {
    const int w = 31, h = 21;
    // The tower's brick tile (the second 16-pixel tile of the tile set's first row), one unit a brick.
    Sprite brick;
    brick.texture = Texture::load(assets::path("tilesets/tower.png"));
    if (brick.texture) brick.texture->filter = FilterMode::Point;
    brick.rect = Rect{16, 0, 16, 16};
    brick.pixelsPerUnit = 16;
    SceneObject& o = scene.createObject("Maze");
    auto& maze = o.addComponent<MazeGenerator>();
    maze.width = w;
    maze.height = h;
    maze.brick = brick;
    Camera& cam = addMainCamera(scene, h * 0.5f + 1, Rgba(0.86f, 0.8f, 0.66f, 1));
    cam.transform().setPosition({(w - 1) * 0.5f, (h - 1) * 0.5f, -10});
    // The whole maze on any screen: an upright phone shows it across, with sand above and below.
    auto& fit = cam.object().addComponent<fitCameraToArea>();
    fit.center = {(w - 1) * 0.5f, (h - 1) * 0.5f};
    fit.size = {float(w), float(h)};
    fit.margin = 1;
    addScreenLook(cam, screenLook::menu);
  });
}

}  // namespace spire

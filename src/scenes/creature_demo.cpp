/*
 * Lays out brick ledges, builds the creature templates under a switched-off holder, and places
 * live copies of them on or above the ledges. The menu walkers and the player are not copied from
 * those templates; their own builders add them straight to the scene. Heights are chosen by hand
 * from each ledge's top and the creature's feet, so moving a ledge means moving what stands on it.
 */
#include "scenes/creature_demo.h"

#include "hazards/enemy_base.h"
#include "platform/core/asset_paths.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/collider2d.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "scenes/creature_parts.h"
#include "scenes/item_parts.h"
#include "scenes/player_template.h"
#include "scenes/scene_parts.h"

namespace spire {

namespace {

// A ledge of the tower's bricks from x0 to x1 with its top at y, one tile (1.28 units) thick.
void ledge(Scene& scene, const Sprite& brick, float x0, float x1, float y) {
  SceneObject& o = scene.createObject("ledge");
  // The centre lies half a tile below the top: y 7 gives 6.36, and the box spans 5.72 to 7.
  o.transform().setPosition({(x0 + x1) / 2, y - 0.64f, 0});
  o.addComponent<BoxCollider2D>().setSize({x1 - x0, 1.28f});
  auto& sr = o.addComponent<SpriteRenderer>();
  sr.sprite = brick;
  sr.drawMode = SpriteDrawMode::Tiled;
  sr.size = {x1 - x0, 1.28f};
  sr.sortingOrder = 10;
}

}  // namespace

void registerCreatureDemoScene(SceneRegistry& registry) {
  registry.add("creatureDemo", [](Scene& scene) {
    Camera& camera = addMainCamera(scene, 12, Rgba(0.42f, 0.62f, 0.78f, 1));
    camera.transform().setLocalPosition({0, 8, -10});
    Sprite brick;
    brick.texture = Texture::load(assets::path("tilesets/tower.png"));
    if (brick.texture) brick.texture->filter = FilterMode::Point;
    brick.rect = Rect{16, 0, 16, 16};
    // 16 pixels / 12.5 = 1.28 units, so one row of bricks fills a ledge's thickness.
    brick.pixelsPerUnit = 12.5f;
    ledge(scene, brick, -20, 20, 0);    // the floor
    ledge(scene, brick, -16, -4, 7);    // walker and human
    ledge(scene, brick, 4, 16, 7);      // roller
    ledge(scene, brick, -6, 6, 13);     // menu walkers
    ledge(scene, brick, -20, -19, 20);  // walls at both ends
    ledge(scene, brick, 19, 20, 20);

    SceneObject& holder = scene.createObject("Creature Templates");
    holder.setActive(false);
    const creatureTemplates t = addCreatureTemplates(scene, holder);
    auto place = [&](SceneObject* tmpl, float x, float y) {
      SceneObject& o = scene.world().instantiate(*tmpl);
      o.setActive(true);
      o.transform().setPosition({x, y, 0});
      return &o;
    };
    // The walker's feet are 0.96 below its centre, so 7.97 leaves 0.01 above the ledge at 7. The
    // human's are 1.28 below, which leaves 0.02.
    place(t.walker, -12, 7.97f);
    place(t.human, -7, 8.3f);
    if (auto* e = place(t.roller, 12, 7.97f)->getComponent<enemyBase>()) e->Flip(false);
    place(t.spawner, 10, 17);
    place(t.sandBird, 0, 17.5f);
    for (float x : {-3.0f, 0.0f, 3.0f}) addMenuWalker(scene, nullptr, {x, 14, 0});
    SceneObject& player = addPlayer(scene, {-16, 0 - playerShape::kFeetY, 0});
    addPlayerPowerups(scene, player);
  });
}

}  // namespace spire

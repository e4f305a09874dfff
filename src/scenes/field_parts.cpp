/*
 * Builds the portal, decoration and cloud templates, and turns a map file into a side level.
 * addSideLevelMap keeps a fixed order: read the map, build templates under a switched-off holder,
 * register them by class name, import, scale the map, then move the placed objects out from under
 * that scale. The start marker holds Refs to the player and camera templates, so both exist before
 * it is set up. Art that fails to load is logged, and building goes on with a null texture.
 */
#include "scenes/field_parts.h"

#include "core/circle_wipe.h"
#include "core/player_start_location.h"
#include "core/side_level_entrance.h"
#include "platform/core/asset_paths.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/collider2d.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/render/tilemap_renderer.h"
#include "platform/tiled/importer.h"
#include "platform/tiled/tmx.h"
#include "scenes/creature_parts.h"
#include "scenes/mechanism_parts.h"
#include "scenes/player_template.h"
#include "scenes/scene_parts.h"
#include "scenes/story_parts.h"
#include "scenes/tower_parts.h"
#include "view/camera_controller.h"

namespace spire {

namespace {

std::shared_ptr<Texture> pixelArt(const std::string& name) {
  std::shared_ptr<Texture> t = Texture::load(assets::path(name));
  if (t) t->filter = FilterMode::Point;
  else debugLog::error("Could not load " + name);
  return t;
}

// Adds a renderer showing one rectangle of a sheet. A null material leaves the renderer's default
// in place.
SpriteRenderer& sprite(SceneObject& o, const std::shared_ptr<Texture>& sheet, Rect rect, float ppu, int order,
                       const std::shared_ptr<Material>& material) {
  auto& sr = o.addComponent<SpriteRenderer>();
  sr.sprite.texture = sheet;
  sr.sprite.rect = rect;
  sr.sprite.pixelsPerUnit = ppu;
  sr.sortingOrder = order;
  if (material) sr.sharedMaterial = material;
  return sr;
}

// A map of the side levels is drawn at the towers' scale: 100 map pixels to the unit, times 8.
constexpr float kSideLevelScale = 8;

}  // namespace

SceneObject& addPortalTemplate(Scene& scene, SceneObject& holder, bool isExit, std::shared_ptr<Material> material) {
  std::shared_ptr<Texture> sheet = pixelArt("images/portal.png");
  SceneObject& portal = scene.createObject(isExit ? "exit portal" : "portal", &holder);
  // 32 pixels at 10 to the unit: a ring 3.2 units across, twice the player's height.
  sprite(portal, sheet, {0, 0, 32, 32}, 10, 18, material);
  SceneObject& swirl = scene.createObject("swirl", &portal);
  swirl.transform().setLocalPosition({0, 0, -0.01f});
  SpriteRenderer& sw = sprite(swirl, sheet, {32, 0, 32, 32}, 10, 19, material);
  if (isExit) sw.color = Rgba(1, 0.85f, 0.6f, 1);  // the way back glows warmer
  auto& trigger = portal.addComponent<CircleCollider2D>();
  trigger.setIsTrigger(true);
  // The ring's outer radius is 1.6 units, so the trigger covers only its inner part and brushing
  // the rim does not set it off.
  trigger.setRadius(1.0f);
  auto& e = portal.addComponent<sideLevelEntrance>();
  e.isExit = isExit;
  e.swirl = Ref<Renderer>(sw);
  return portal;
}

std::vector<Ref<SceneObject>> addDecorationTemplates(Scene& scene, SceneObject& holder, std::shared_ptr<Material> material) {
  std::shared_ptr<Texture> sheet = pixelArt("images/decorations.png");
  std::vector<Ref<SceneObject>> out;
  const char* names[] = {"window", "vine", "banner"};
  for (int i = 0; i < 3; ++i) {
    SceneObject& d = scene.createObject(names[i], &holder);
    // On the wall's face, in front of the tile, behind treasure and the player.
    d.transform().setLocalPosition({0, 0, -0.05f});
    sprite(d, sheet, {float(i * 16), 0, 16, 16}, 12.5f, 15, material);
    // Only its size counts: the box the decoration needs on the wall. It never collides.
    auto& box = d.addComponent<BoxCollider2D>();
    // 16 / 12.5 = 1.28 units, the sprite's full size and that of one tower tile. Keep it in step
    // with the density passed to sprite above.
    box.setSize({16 / 12.5f, 16 / 12.5f});
    box.setEnabled(false);
    out.emplace_back(d);
  }
  return out;
}

SceneObject& addCloudTemplate(Scene& scene, SceneObject& holder) {
  SceneObject& c = scene.createObject("cloud", &holder);
  // 32 x 16 pixels at 5 to the unit make a cloud 6.4 by 3.2 units. The order of -40 puts it behind
  // the tower's core at -20.
  SpriteRenderer& sr = sprite(c, pixelArt("images/cloud.png"), {0, 0, 32, 16}, 5, -40, nullptr);
  sr.color = Rgba(1, 1, 1, 0.85f);
  return c;
}

SceneObject* addSideLevelMap(Scene& scene, const std::string& name) {
  World& world = scene.world();
  const std::string path = assets::path("sidelevels/" + name + ".tmx");
  // The map is read before any object is created, so a failure returns null and leaves the scene
  // as it was.
  tiled::LoadResult r = tiled::loadMap(path);
  if (!r) {
    debugLog::error("Side level " + path + " could not be read: " + r.error);
    return nullptr;
  }

  // Templates stay inactive: only copies are ever live.
  SceneObject& templates = scene.createObject("Templates");
  templates.setActive(false);
  SceneObject& player = addPlayer(scene, {0, 0, 0});
  // addPlayer takes no parent, so the player is made at the top level and then moved under the
  // inactive holder. The camera goes the same way below, once its effect and controller are
  // attached.
  player.setParent(&templates);
  Camera& cam = addMainCamera(scene, 19, Rgba(0.12f, 0.1f, 0.16f, 1));
  cam.addPostEffect<circleWipe>();
  cam.object().addComponent<cameraController>();
  cam.object().setParent(&templates);
  SceneObject& exitPortal = addPortalTemplate(scene, templates, true);
  std::shared_ptr<Texture> treasure = pixelArt("images/treasure.png");
  SceneObject& coin = treasureTemplate(scene, templates, "coin", treasure, {0, 0, 16, 16}, false, 1);
  SceneObject& big = treasureTemplate(scene, templates, "gem cluster", treasure, {0, 16, 32, 16}, true, 25);
  // Side levels are drawn unlit, so their treasure is too: lit, it would sink into the dark.
  for (SceneObject* t : {&coin, &big})
    if (auto* sr = t->getComponent<SpriteRenderer>()) sr->sharedMaterial = nullptr;
  SceneObject& start = scene.createObject("start", &templates);
  auto& marker = start.addComponent<playerStartLocation>();
  marker.player = Ref<SceneObject>(player);
  marker.camera = Ref<SceneObject>(cam.object());

  // The import options hold a pointer to this registry, so it must stay alive until importMap
  // returns.
  tiled::TemplateRegistry classes;
  classes.add("start", start);
  classes.add("exit", exitPortal);
  classes.add("coin", coin);
  classes.add("bigTreasure", big);
  addStoryClasses(classes, scene, templates);
  addCreatureClasses(classes, addCreatureTemplates(scene, templates));
  // The mechanisms also need the map's scale, which the importer does not apply; it is set on the
  // map root only after the import.
  registerMechanismClasses(classes, addMechanismTemplates(scene, templates), kSideLevelScale);
  tiled::ImportOptions options;
  options.templates = &classes;

  SceneObject& level = scene.createObject(name);
  SceneObject& map = tiled::importMap(world, *r.map, &level, options);
  map.transform().setLocalScale({kSideLevelScale, kSideLevelScale, 1});
  // The tiles are drawn at the map's scale; the things placed on it keep their own size.
  SceneObject& things = scene.createObject("things", &level);
  for (const auto& layer : map.children()) {
    if (auto* tr = layer->getComponent<TilemapRenderer>())
      tr->sortingOrder = layer->name() == "back" ? -10 : layer->name() == "accents" ? -5 : 0;
    if (layer->name() != "objects") continue;
    // setParent takes an object out of the layer's child list, so the list is copied first; moving
    // objects while walking it would break the loop.
    std::vector<SceneObject*> placed;
    for (const auto& o : layer->children()) placed.push_back(o.get());
    for (SceneObject* o : placed) {
      // The map is already scaled here, and passing true keeps each object where that scale put
      // it. The object would also keep the enlarged size, which the next line sets back to 1.
      o->setParent(&things, true);
      o->transform().setLocalScale({1, 1, 1});
      // The copies come from templates that are kept switched off, so each is switched on once its
      // place and size are final.
      o->setActive(true);
    }
  }
  return &map;
}

}  // namespace spire

#include "scenes/tower_parts.h"

#include <string>

#include "core/circle_wipe.h"
#include "core/game_manager.h"
#include "generation/generation_manager.h"
#include "generation/level_generator.h"
#include "generation/streaming_overlay.h"
#include "view/render_stats_overlay.h"
#include "generation/surrounding_walls.h"
#include "generation/tile_openings.h"
#include "generation/tile_sets.h"
#include "generation/treasure_generator.h"
#include "generation/treasure_item.h"
#include "platform/core/asset_paths.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/tiled/importer.h"
#include "platform/tiled/tmx.h"
#include "scenes/player_template.h"
#include "scenes/creature_parts.h"
#include "scenes/mechanism_parts.h"
#include "scenes/scene_parts.h"
#include "scenes/story_parts.h"
#include "scenes/tile_set_objects.h"
#include "scenes/tower_floors.h"
#include "scenes/tower_view.h"

namespace spire {

namespace {

SceneObject* importTileSet(World& world, SceneObject& holder, const std::string& name,
                           const tiled::TemplateRegistry* objects = nullptr) {
  const std::string path = assets::path("tilesets/" + name + ".tmx");
  tiled::LoadResult r = tiled::loadMap(path);
  if (!r) {
    debugLog::error("Tile set " + path + " could not be read: " + r.error);
    return nullptr;
  }
  tiled::ImportOptions options = tileSetImportOptions();
  options.templates = objects;
  return &tiled::importMap(world, *r.map, &holder, options);
}

// A unit quad centred on its object, facing the camera: the wall's dark backing.
std::shared_ptr<Mesh> quadMesh() {
  auto m = std::make_shared<Mesh>();
  m->name = "wall quad";
  m->vertices = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
  m->uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  m->setTriangles({0, 2, 1, 0, 3, 2});
  m->recalculateBounds();
  return m;
}

SceneObject& wallTemplate(Scene& scene, SceneObject& holder, float scale) {
  SceneObject& wall = scene.createObject("wall", &holder);
  // At the tiles' scale: the walls are measured in map tiles of the tile sets.
  wall.transform().setLocalScale({scale, scale, 1});
  SceneObject& back = scene.createObject("back", &wall);
  // Just behind the faces, so the filler graphic shows and the backing fills its gaps.
  back.transform().setLocalPosition({0, 0, 0.5f});
  back.addComponent<MeshFilter>().sharedMesh = quadMesh();
  auto backing = Material::create("Sprites/Default");
  backing->setColor("_Color", {0.16f, 0.13f, 0.18f, 1});
  back.addComponent<MeshRenderer>().sharedMaterials = {backing};
  back.addComponent<BoxCollider2D>();
  return wall;
}

// A pickup's sparkle: a quick burst of gold stars that rise a little and fade, played where the
// treasure stood.
SceneObject& pickupSparkle(Scene& scene, SceneObject& holder, const char* name) {
  std::shared_ptr<Texture> star = Texture::load(assets::path("images/player/fx_star.png"));
  SceneObject& o = scene.createObject(std::string(name) + " sparkle", &holder);
  auto& ps = o.addComponent<ParticleSystem>();
  ps.looping = false;
  ps.duration = 0.05f;
  ps.rateOverTime = MinMaxCurve(0);
  ps.bursts = {{0, 9}};
  ps.startLifetime = MinMaxCurve::twoConstants(0.25f, 0.45f);
  ps.startSpeed = MinMaxCurve::twoConstants(1.5f, 3.5f);
  ps.startSize = MinMaxCurve::twoConstants(0.35f, 0.7f);
  ps.startColor = Rgba(1, 0.9f, 0.45f, 1);
  ps.gravityModifier = -0.1f;
  ps.shape = ParticleSystem::Shape::Circle;
  ps.shapeRadius = 0.3f;
  ps.colorOverLifetimeEnabled = true;
  ps.colorOverLifetime.keys = {{0, Rgba(1, 1, 1, 1)}, {0.5f, Rgba(1, 1, 1, 0.9f)}, {1, Rgba(1, 1, 1, 0)}};
  ps.sizeOverLifetimeEnabled = true;
  ps.sizeOverLifetime = AnimationCurve::linear(0, 1, 1, 0.2f);
  ps.texture = star;
  ps.sortingOrder = 40;  // over the tiles and the treasure
  return o;
}

}  // namespace

SceneObject& treasureTemplate(Scene& scene, SceneObject& holder, const char* name, const std::shared_ptr<Texture>& sheet,
                              Rect rect, bool standing, int score) {
  SceneObject& t = scene.createObject(name, &holder);
  auto& sr = t.addComponent<SpriteRenderer>();
  sr.sprite.texture = sheet;
  sr.sprite.rect = rect;
  sr.sprite.pivot = standing ? Vec2{0.5f, 0} : Vec2{0.5f, 0.5f};
  sr.sprite.pixelsPerUnit = playerShape::kPixelsPerUnit;  // the tiles' density: a coin's pixels are the wall's
  sr.sharedMaterial = towerPickupMaterial();
  sr.sortingOrder = 20;  // in front of the tiles
  auto& trigger = t.addComponent<CircleCollider2D>();
  trigger.setIsTrigger(true);
  trigger.setRadius(rect.width / playerShape::kPixelsPerUnit * 0.4f);
  if (standing) trigger.setOffset({0, rect.height / playerShape::kPixelsPerUnit * 0.4f});
  auto& item = t.addComponent<treasureItem>();
  item.score = score;
  item.sparkle = Ref<SceneObject>(pickupSparkle(scene, holder, name));
  return t;
}

Vec3 towerCellSize(const levelGenerator& gen) {
  if (SceneObject* base = gen.baseTiles.empty() ? nullptr : gen.baseTiles[0].get())
    if (auto* map = base->getComponent<tiled::TiledMap>())
      return probeGeometry(map->width, map->height, map->tilewidth, map->tileheight, gen.mapScale).tileSize;
  return gen.tileSize;
}

towerStart towerStartFor(const levelGenerator& gen) {
  const Vec3 cell = towerCellSize(gen);
  const Vec3 origin = gen.transform().position();
  return {origin + Vec3{cell.x * gen.drawOffset.x, cell.y * gen.drawOffset.y, 0}};
}

Camera& addTowerCameraRig(Scene& scene, const towerStart& start, float floorHeight) {
  // 30 units above and below the rig: the player (1.6 units) stays readable on a phone, and a
  // landscape window still shows the whole round face of the tower.
  Camera& camera = addMainCamera(scene, 30, Rgba(0.42f, 0.62f, 0.78f, 1));
  camera.transform().setLocalPosition({start.position.x, start.position.y, -10});
  camera.addPostEffect<circleWipe>();
  // The level rules live on the camera rig: twelve floors to the top, with rising water.
  gameManager& rules = camera.object().addComponent<gameManager>();
  rules.topHeight = 12 * floorHeight;
  rules.waterRises = true;
  // The water waits well below the start and, once it rises, creeps at the default speed with its
  // catch-up steps; a player who stays under for 3 s drowns (time for a wall jump or two).
  rules.waterStartHeight = -150;
  rules.drownTime = 3;
  return camera;
}

levelGenerator& addTowerGenerator(Scene& scene) {
  SceneObject& obj = scene.createObject("Level Generator");
  return dressTowerGenerator(scene, obj, obj.addComponent<levelGenerator>());
}

levelGenerator& dressTowerGenerator(Scene& scene, SceneObject& obj, levelGenerator& gen) {
  World& world = scene.world();
  // Templates stay inactive: only their copies are ever live.
  SceneObject& templates = scene.createObject("Templates", obj.parent());
  templates.setActive(false);
  // The creatures the tile sets' object layers place in their templates.
  tiled::TemplateRegistry objectClasses;
  addCreatureClasses(objectClasses, addCreatureTemplates(scene, scene.createObject("Creatures", &templates)));
  addStoryClasses(objectClasses, scene, scene.createObject("Speakers", &templates));
  // The mechanisms too; their distances in map pixels grow by the tiles' scale, the generator's
  // mapScale (checked below, once the generator exists).
  constexpr float kTileScale = 8;
  registerMechanismClasses(objectClasses, addMechanismTemplates(scene, scene.createObject("Mechanisms", &templates)),
                           kTileScale);
  SceneObject* base = importTileSet(world, templates, "base", &objectClasses);
  SceneObject* stone = importTileSet(world, templates, "stone", &objectClasses);
  SceneObject* garden = importTileSet(world, templates, "garden", &objectClasses);
  SceneObject* rooms = importTileSet(world, templates, "rooms", &objectClasses);

  gen.baseTiles = {Ref<SceneObject>(base)};
  for (SceneObject* s : {stone, garden})
    if (s) gen.mapTiles.push_back(Ref<SceneObject>(s));
  gen.roomTiles = Ref<SceneObject>(rooms);
  for (SceneObject* s : {base, stone, garden, rooms})
    if (s) attachTemplateObjects(*s, gen.mapScale);
  if (gen.mapScale != kTileScale) debugLog::error("Mechanisms in the tile sets were read at another scale than the generator's");
  gen.seed = 0;  // the command line's --seed makes a run reproducible
  gen.differentFloors = true;
  // Extruded cells jut out of a tower only 18 units round: a few units read as a stepped wall,
  // the default 5-10 as a block coming loose.
  gen.zOffset = {-2.5f, -1.0f};
  gen.floors = towerFloorSettings();
  gen.wallPhysicsMaterial = std::make_shared<PhysicsMaterial2D>(PhysicsMaterial2D{0.0f, 0.0f});

  surroundingWalls& walls = obj.addComponent<surroundingWalls>();
  walls.wallTemplate = Ref<SceneObject>(wallTemplate(scene, templates, gen.mapScale));
  gen.surrounding = Ref<surroundingWalls>(walls);

  treasureGenerator& treasure = obj.addComponent<treasureGenerator>();
  treasure.gen = Ref<levelGenerator>(gen);
  std::shared_ptr<Texture> sheet = Texture::load(assets::path("images/treasure.png"));
  if (sheet) sheet->filter = FilterMode::Point;
  // Coins are common, gems worth five; the rarer big treasure is tried first.
  treasure.treasures = {Ref<SceneObject>(treasureTemplate(scene, templates, "coin", sheet, {0, 0, 16, 16}, false, 1)),
                        Ref<SceneObject>(treasureTemplate(scene, templates, "coin", sheet, {0, 0, 16, 16}, false, 1)),
                        Ref<SceneObject>(treasureTemplate(scene, templates, "gem", sheet, {16, 0, 16, 16}, false, 5))};
  treasure.bigTreasures = {
      {Ref<SceneObject>(treasureTemplate(scene, templates, "gem cluster", sheet, {0, 16, 32, 16}, true, 25)), {12, 36}, 0},
      {Ref<SceneObject>(treasureTemplate(scene, templates, "coin pile", sheet, {32, 0, 32, 32}, true, 10)), {6, 18}, 0}};
  gen.treasure = Ref<treasureGenerator>(treasure);

  obj.addComponent<streamingOverlay>();  // F3
  obj.addComponent<renderStatsOverlay>();  // F3 too: what the frame asks of the GPU
  scene.createObject("Generation Manager", obj.parent()).addComponent<generationManager>();
  return gen;
}

}  // namespace spire

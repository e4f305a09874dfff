/*
 * Builds two scenes in code: a level chooser with tower markers along a road, and a small test
 * scene with two tilemap layers. The chooser turns the world map's locations into level data with
 * lock flags, lays out one point per entry and hands data, points and a switched-off marker
 * template to GameMap. The canvas buttons then drive that map, open a page or load the main menu.
 * In the test scene the second layer is a copy of the first, so the copy has to be made after the
 * tiles are painted and before the painting utility is attached.
 */
#include "scenes/level_select_scene.h"

#include "core/completed_locations.h"
#include "core/scene_loader.h"
#include "platform/core/asset_paths.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/physics/box_collider2d.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text.h"
#include "platform/render/texture.h"
#include "platform/render/tilemap_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "scenes/scene_parts.h"
#include "scenes/world_map_scene.h"
#include "worldmap/change_map_texture.h"
#include "worldmap/game_map.h"
#include "worldmap/location_registry.h"
#include "worldmap/map_button.h"
#include "worldmap/open_url_button.h"

namespace spire {

namespace {

const Rgba kNight{0.09f, 0.08f, 0.16f, 1};
const Rgba kGold{1, 0.86f, 0.45f, 1};
const Rgba kPale{0.95f, 0.94f, 0.9f, 1};

// Null when the picture fails to load, so the filter is set only on a real texture. Point
// filtering keeps the art's pixels hard-edged when enlarged.
std::shared_ptr<Texture> art(const char* name) {
  auto t = Texture::load(assets::path(std::string("images/map/") + name));
  if (t) t->filter = FilterMode::Point;
  return t;
}

// The width is given in world units and turned into text pixels at 80 a unit, so a width of 5
// gives a rect 400 wide.
Text& worldText(Scene& scene, SceneObject& parent, const char* name, Vec3 at, int size, bool bold, Rgba color,
                float width) {
  SceneObject& o = scene.createObject(name, &parent);
  o.transform().setLocalPosition(at);
  auto& t = o.addComponent<Text>();
  t.fontSize = size;
  t.bold = bold;
  t.color = color;
  t.pixelsPerUnit = 80;
  t.rectSize = {width * 80, 0};
  return t;
}

// The marker template: title, description, the tower button and its lock, in that order.
SceneObject& markerTemplate(Scene& scene, SceneObject& holder) {
  SceneObject& m = scene.createObject("level", &holder);
  worldText(scene, m, "title", {0, 4.0f, 0}, 40, true, kGold, 5);
  worldText(scene, m, "description", {0, -1.0f, 0}, 24, false, kPale, 4.6f);
  SceneObject& tower = scene.createObject("tower", &m);
  auto& sr = tower.addComponent<SpriteRenderer>();
  // 24 x 32 pixels at 8 a unit: a tower 4 units tall, its foot on the point.
  sr.sprite = Sprite::fromTexture(art("marker.png"), 8, {0.5f, 0.2f});
  // The sprite is 3 x 4 units and its pivot lies a fifth of the way up, so it spans y -0.8 to 3.2.
  // The box shares its middle at 1.2 and is 0.6 smaller each way, covering -0.5 to 2.9.
  tower.addComponent<BoxCollider2D>().setSize({2.4f, 3.4f});
  tower.getComponent<BoxCollider2D>()->setOffset({0, 1.2f});
  tower.addComponent<MapButton>();
  SceneObject& lock = scene.createObject("lock", &m);
  lock.transform().setLocalPosition({0, 0.9f, 0});
  auto& ls = lock.addComponent<SpriteRenderer>();
  ls.sprite = Sprite::fromTexture(art("lock.png"), 10);
  ls.sortingOrder = 2;
  return m;
}

// The label serves as both object name and visible text. Offsets count from the anchor, so a
// button on the right edge needs a negative x to stay on screen.
Button& uiButton(Scene& scene, SceneObject& parent, const char* label, Vec2 size, Vec2 anchor, Vec2 at) {
  SceneObject& b = scene.createObject(label, &parent);
  placeRect(b, size, anchor, anchor, at);
  b.addComponent<Image>().color = kGold;
  auto& button = b.addComponent<Button>();
  SceneObject& l = scene.createObject("label", &b);
  placeRect(l, size);
  auto& t = l.addComponent<UiText>();
  t.text = label;
  t.fontSize = 28;
  t.bold = true;
  t.color = {0.1f, 0.08f, 0.05f, 1};
  return button;
}

void buildLevelSelect(Scene& scene) {
  World& world = scene.world();
  InputSystem::of(world);
  SceneObject& rig = scene.createObject("Camera Rig");
  Camera& camera = addMainCamera(scene, 5, kNight);
  // The offset is set after the reparenting, as a local position, so it holds relative to the rig
  // wherever the rig is moved.
  camera.object().setParent(&rig, false);
  // A little above the marker's foot: title, tower and text clear of the buttons below.
  camera.transform().setLocalPosition({0, 0.3f, -10});

  // The locations of the world map, in play order; past the first open one they are locked.
  const std::vector<mapLocation> locations = worldMapLocations();
  const std::string next = locationRegistry::nextLocation(world, locations);
  std::vector<GameMap::Level> data;
  bool reached = true;
  for (const mapLocation& l : locations) {
    // The entry is stored before the test below, so the next location itself stays open. With A,
    // B, C and B next, A and B are open and C is locked. If no scene name matches, nothing gets
    // locked.
    data.push_back({l.name, l.description, !reached});
    if (l.sceneName == next) reached = false;
  }

  SceneObject& points = scene.createObject("points");
  SceneObject& road = scene.createObject("road");
  auto& line = road.addComponent<LineRenderer>();
  line.startWidth = line.endWidth = 0.18f;
  line.startColor = line.endColor = {0.55f, 0.45f, 0.3f, 1};
  std::vector<Vec3> path;
  for (size_t i = 0; i < data.size(); ++i) {
    // Six apart, up and down a little: one marker to a portrait screen, three to a wide one.
    const Vec3 at{float(i) * 6, (i % 2) ? 0.8f : -0.4f, 0};
    // Points are created in the order of the level data, so point i belongs to entry i; the first
    // three stand at x 0, 6 and 12.
    scene.createObject("point", &points).transform().setPosition(at);
    // The road runs slightly above each point and 0.1 further from the camera, which looks from z
    // -10, so it lies behind the markers.
    path.push_back(at + Vec3{0, 0.2f, 0.1f});
  }
  line.setPositions(path);

  SceneObject& holder = scene.createObject("templates");
  SceneObject& marker = markerTemplate(scene, holder);
  // Only the holder is switched off, not the marker, so the marker's own active flag stays on for
  // its copies.
  holder.setActive(false);

  auto& map = scene.createObject("Level Select").addComponent<GameMap>();
  map.levelsData = data;
  map.points = Ref<SceneObject>(&points);
  map.levelTemplate = Ref<SceneObject>(&marker);

  SceneObject& root = scene.createObject("Canvas");
  placeRect(root, {});
  root.addComponent<Canvas>();
  SceneObject& head = scene.createObject("heading", &root);
  placeRect(head, {520, 60}, {0.5f, 1}, {0.5f, 1}, {0, -30});
  auto& ht = head.addComponent<UiText>();
  ht.text = "CHOOSE A TOWER";
  ht.fontSize = 36;
  ht.bold = true;
  ht.color = kGold;
  // Click handlers outlive this function, so they capture a Ref and check it on each click instead
  // of holding a reference to the local.
  Ref<GameMap> mapRef(map);
  uiButton(scene, root, "<", {90, 90}, {0, 0}, {30, 150}).onClick.add([mapRef] {
    if (auto* m = mapRef.get()) m->ClickLeft();
  });
  uiButton(scene, root, ">", {90, 90}, {1, 0}, {-30, 150}).onClick.add([mapRef] {
    if (auto* m = mapRef.get()) m->ClickRight();
  });
  auto& link = root.addComponent<openURLButton>();
  Ref<openURLButton> linkRef(link);
  const std::string page = "https://github.com/spire-game/spire";  // the project's page, as the main menu's link
  uiButton(scene, root, "PROJECT PAGE", {250, 70}, {0.5f, 0}, {0, 150}).onClick.add([linkRef, page] {
    if (auto* l = linkRef.get()) l->open(page);
  });
  Ref<Canvas> canvasRef(*root.getComponent<Canvas>());
  uiButton(scene, root, "BACK", {200, 70}, {0.5f, 0}, {0, 50}).onClick.add([canvasRef] {
    if (auto* c = canvasRef.get()) sceneLoader::loadScene(c->world(), "mainMenu");
  });
}

// Two layers of the side tile set's first four tiles: the upper one painted by the utility,
// the lower one a copy of the same layer that must keep its own tiles.
void buildTileMapDebug(Scene& scene) {
  InputSystem::of(scene.world());
  addMainCamera(scene, 5, kNight);
  auto sheet = Texture::load(assets::path("tilesets/side.png"));
  if (sheet) sheet->filter = FilterMode::Point;
  SceneObject& holder = scene.createObject("layers");
  SceneObject& first = scene.createObject("painted", &holder);
  auto& tiles = first.addComponent<TilemapRenderer>();
  // Cell values index this list, so painted cells must use 1 to 4 and 0 stays free for gaps.
  tiles.tiles.emplace_back();  // index 0: empty
  for (int i = 0; i < 4; ++i) {
    Sprite s;
    s.texture = sheet;
    s.rect = Rect{float(i * 16), 32, 16, 16};
    s.pixelsPerUnit = 16;
    tiles.tiles.push_back(s);
  }
  tiles.resize(5, 3);
  tiles.origin = {-2.5f, 0.5f};
  // Every third diagonal is left empty, and the rest cycle through the four tiles: cell (2, 0) is
  // a gap, while (0, 1) gets 1 + 2 % 4 = 3.
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x)
      if ((x + y) % 3 != 2) tiles.setCell(x, y, uint32_t(1 + (x + 2 * y) % 4));
  // Copied once the cells are filled but before the utility is added below, so the copy has the
  // same pattern and no utility of its own. Its origin is 4 lower, which leaves a one-unit gap
  // under the three rows of the first layer.
  SceneObject& second = scene.world().instantiate(first, &holder);
  second.setName("untouched");
  second.getComponent<TilemapRenderer>()->origin = {-2.5f, -3.5f};
  auto& utility = first.addComponent<changeMapTexture>();
  utility.tilemap = Ref<TilemapRenderer>(tiles);
  utility.test = Sprite::fromTexture(art("test_tile.png"), 16);
}

}  // namespace

void registerLevelSelectScenes(SceneRegistry& registry) {
  registry.add("levelSelect", buildLevelSelect);
  registry.add("tileMapDebug", buildTileMapDebug);
}

}  // namespace spire

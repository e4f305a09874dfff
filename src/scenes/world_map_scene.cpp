#include "scenes/world_map_scene.h"

#include "core/circle_wipe.h"
#include "platform/core/asset_paths.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/physics/picking3d.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "player/look_rules.h"
#include "player/player_animator.h"
#include "scenes/scene_parts.h"
#include "worldmap/globe_mesh.h"
#include "worldmap/surface_line.h"
#include "worldmap/world_map.h"
#include "worldmap/world_map_manager.h"
#include "worldmap/world_map_player.h"
#include "worldmap/world_map_tower.h"
#include "worldmap/world_map_tower_broken.h"

namespace spire {

namespace {

const Rgba kSky{0.05f, 0.06f, 0.14f, 1};
const Rgba kGold{1, 0.86f, 0.45f, 1};
const Rgba kPale{0.95f, 0.94f, 0.9f, 1};

std::shared_ptr<Material> litMaterial(Rgba color) {
  auto m = std::make_shared<Material>(*MeshRenderer::defaultLitMaterial());
  m->setColor("_Color", color);
  return m;
}

UiText& addLabel(Scene& scene, SceneObject& parent, const char* name, const std::string& text, int size, Vec2 at,
                 Rgba color) {
  SceneObject& o = scene.createObject(name, &parent);
  placeRect(o, {500, float(size) * 1.6f}, {0.5f, 0}, {0.5f, 0}, at);
  auto& t = o.addComponent<UiText>();
  t.text = text;
  t.fontSize = size;
  t.bold = true;
  t.color = color;
  return t;
}

// The player's figure, a child of the globe: the player's sprites, small enough to stand beside a
// tower, feet on the surface.
worldMapPlayer& addFigure(Scene& scene, SceneObject& globe) {
  SceneObject& fig = scene.createObject("Figure", &globe);
  auto& walker = fig.addComponent<worldMapPlayer>();
  // Beside where the road begins, so the first visit opens with a short walk to the first tower.
  fig.transform().setLocalPosition(spherize({0.45f, 0.2f, -1}, 1, walker.offset));
  SceneObject& spriteObj = scene.createObject("Sprite", &fig);
  auto& sr = spriteObj.addComponent<SpriteRenderer>();
  sr.sortingOrder = 10;
  auto tex = Texture::load(assets::path("images/player/player.png"));
  if (tex) tex->filter = FilterMode::Point;
  auto& anim = fig.addComponent<PlayerAnimator>();
  anim.standalone = true;
  anim.renderer = Ref<SpriteRenderer>(sr);
  for (int i = 0; i < lookRules::kSpriteCount; ++i) {
    Sprite f;
    f.texture = tex;
    f.rect = Rect{float(i * 32), 0, 32, 32};
    // 32 pixels to 0.13 units, a third of a tower; the feet lie a fifth up the frame.
    f.pixelsPerUnit = 245;
    f.pivot = {0.5f, 0.21f};
    anim.sprites.push_back(f);
  }
  sr.sprite = anim.sprites.front();
  walker.animator = Ref<PlayerAnimator>(anim);
  walker.playerSprite = Ref<SceneObject>(&spriteObj);
  return walker;
}

// The collapse played over a completed location's tower: rubble blocks around its foot, dust
// rising and the people who gather round. Same scale and axes as the tower template.
SceneObject& addBrokenTower(Scene& scene, SceneObject& holder, const std::shared_ptr<Mesh>& towerMesh) {
  SceneObject& b = scene.createObject("broken tower", &holder);
  b.transform().setLocalScale({0.28f, 0.28f, 0.28f});
  // Tapped where the tower stood.
  b.addComponent<MeshCollider3D>().setMesh(towerMesh->vertices, towerMesh->triangles(0));
  auto& c = b.addComponent<worldMapTowerBroken>();
  std::shared_ptr<Mesh> block = makeBlockMesh();
  auto stone = litMaterial({0.62f, 0.56f, 0.5f, 1});
  // (x, y, z, size, turn): a heap high on one side, low round the rest.
  const float pieces[][5] = {{0.05f, 0.55f, 0.02f, 0.22f, 20},  {-0.18f, 0.35f, 0.1f, 0.2f, 55},
                             {0.22f, 0.28f, -0.12f, 0.18f, 10}, {0.3f, 0.0f, 0.15f, 0.16f, 70},
                             {-0.3f, 0.0f, -0.2f, 0.15f, 35},   {0.0f, 0.0f, 0.32f, 0.14f, 80},
                             {-0.12f, 0.0f, -0.34f, 0.13f, 15}, {0.36f, 0.0f, -0.3f, 0.12f, 45}};
  for (const auto& p : pieces) {
    SceneObject& r = scene.createObject("rubble", &b);
    r.transform().setLocalPosition({p[0], p[1], p[2]});
    r.transform().setLocalScale({p[3], p[3], p[3]});
    r.transform().setLocalRotation(Quat::euler(p[4] * 0.5f, p[4], p[4] * 0.3f));
    r.addComponent<MeshFilter>().sharedMesh = block;
    r.addComponent<MeshRenderer>().sharedMaterials = {stone};
    c.rubble.push_back(Ref<SceneObject>(&r));
  }
  SceneObject& dustObj = scene.createObject("dust", &b);
  auto& dust = dustObj.addComponent<ParticleSystem>();
  dust.startLifetime = MinMaxCurve::twoConstants(1.0f, 1.8f);
  dust.startSpeed = MinMaxCurve::twoConstants(0.05f, 0.15f);
  dust.startSize = MinMaxCurve::twoConstants(0.05f, 0.1f);
  dust.startColor = {0.78f, 0.72f, 0.64f, 0.7f};
  dust.rateOverTime = 30;
  dust.shapeAngle = 60;
  dust.colorOverLifetimeEnabled = true;
  dust.colorOverLifetime.keys = {{0, {1, 1, 1, 1}}, {1, {1, 1, 1, 0}}};
  dust.setSeed(7);
  SceneObject& peopleObj = scene.createObject("people", &b);
  auto& people = peopleObj.addComponent<ParticleSystem>();
  people.shape = ParticleSystem::Shape::Circle;
  people.shapeRadius = 0.09f;
  people.startLifetime = MinMaxCurve::twoConstants(1.5f, 2.5f);
  people.startSpeed = MinMaxCurve::twoConstants(0.005f, 0.02f);
  people.startSize = 0.018f;
  people.startColor = {0.95f, 0.85f, 0.55f, 1};
  people.rateOverTime = 12;
  people.setSeed(11);
  c.dust = Ref<ParticleSystem>(dust);
  c.people = Ref<ParticleSystem>(people);
  return b;
}

void build(Scene& scene) {
  World& world = scene.world();
  InputSystem::of(world);
  RenderSystem::globals().setVector("_lightDir", {-0.5f, 0.6f, -1, 0});

  Camera& camera = addMainCamera(scene, 5, kSky);
  camera.orthographic = false;
  camera.fieldOfView = 40;
  camera.nearClipPlane = 0.1f;
  camera.farClipPlane = 50;
  // Above the globe's middle so the panel below leaves it clear.
  camera.transform().setPosition({0, -0.6f, -5.8f});
  camera.addPostEffect<circleWipe>();

  // The globe: land walks, sea does not.
  SceneObject& globe = scene.createObject("Globe");
  std::shared_ptr<Mesh> mesh = makeGlobeMesh();
  globe.addComponent<MeshFilter>().sharedMesh = mesh;
  auto& renderer = globe.addComponent<MeshRenderer>();
  auto land = litMaterial({0.36f, 0.62f, 0.3f, 1});
  auto sea = litMaterial({0.16f, 0.34f, 0.66f, 1});
  renderer.sharedMaterials = {land, sea};
  std::vector<uint32_t> all = mesh->triangles(0);
  all.insert(all.end(), mesh->triangles(1).begin(), mesh->triangles(1).end());
  globe.addComponent<MeshCollider3D>().setMesh(mesh->vertices, std::move(all));
  auto& map = globe.addComponent<worldMap>();
  map.locations = worldMapLocations();
  map.walkableSurface = {land};
  // The chosen tower turns to face the viewer from a little above, so it shows its side.
  map.highlightRotation = {0, 0.3f, -1};

  // The tower model the globe copies for each location, with the line back to the previous one.
  SceneObject& holder = scene.createObject("templates");
  SceneObject& tower = scene.createObject("tower", &holder);
  tower.transform().setLocalScale({0.28f, 0.28f, 0.28f});
  std::shared_ptr<Mesh> towerMesh = makeTowerMesh();
  tower.addComponent<MeshFilter>().sharedMesh = towerMesh;
  tower.addComponent<MeshRenderer>().sharedMaterials = {litMaterial({0.82f, 0.74f, 0.62f, 1})};
  tower.addComponent<MeshCollider3D>().setMesh(towerMesh->vertices, towerMesh->triangles(0));
  tower.addComponent<worldMapTower>();
  auto& line = tower.addComponent<LineRenderer>();
  line.startWidth = line.endWidth = 0.035f;
  line.startColor = line.endColor = kGold;
  line.setEnabled(false);
  holder.setActive(false);
  map.towerObjects = {Ref<SceneObject>(&tower)};
  map.brokenTower = Ref<SceneObject>(&addBrokenTower(scene, holder, towerMesh));
  map.player = Ref<worldMapPlayer>(addFigure(scene, globe));

  // The line from the panel to the chosen tower.
  SceneObject& bendy = scene.createObject("bendy line");
  auto& bendyLine = bendy.addComponent<LineRenderer>();
  bendyLine.startWidth = 0.03f;
  bendyLine.endWidth = 0.012f;
  bendyLine.startColor = kGold;
  bendyLine.endColor = {kGold.r, kGold.g, kGold.b, 0.6f};
  // Over the globe all the way, as part of the panel.
  bendyLine.sharedMaterial = Material::create();
  bendyLine.sharedMaterial->zTest = false;
  bendy.setActive(false);

  // The panel.
  SceneObject& root = scene.createObject("Panel");
  placeRect(root, {});
  root.addComponent<Canvas>();
  SceneObject& back = scene.createObject("panel back", &root);
  placeRect(back, {540, 250}, {0.5f, 0}, {0.5f, 0}, {0, 0});
  back.addComponent<Image>().color = {0.08f, 0.08f, 0.12f, 0.85f};
  auto& header = addLabel(scene, back, "header", "THE WORLD", 34, {0, 190}, kGold);
  auto& body = addLabel(scene, back, "body", "Tap a tower to choose where to go.", 20, {0, 150}, kPale);
  UiText& hint = addLabel(scene, back, "hint", "Drag to turn the world. Tap the land to walk.", 17, {0, 60},
                          {0.7f, 0.72f, 0.8f, 1});
  SceneObject& play = scene.createObject("Play", &back);
  placeRect(play, {220, 70}, {0.5f, 0}, {0.5f, 0}, {0, 40});
  play.addComponent<Image>().color = kGold;
  auto& button = play.addComponent<Button>();
  addLabel(scene, play, "label", "PLAY", 30, {0, 14}, {0.1f, 0.08f, 0.05f, 1});
  auto& manager = root.addComponent<worldMapManager>();
  manager.header = Ref<UiText>(&header);
  manager.body = Ref<UiText>(&body);
  manager.playButton = Ref<Button>(&button);
  manager.highlight = {Ref<SceneObject>(&play)};
  manager.noHighlight = {Ref<SceneObject>(&hint.object())};
  manager.bendyLine = Ref<SceneObject>(&bendy);
  manager.bendyLineAnchor = Ref<RectTransform>(back.getComponent<RectTransform>());
  manager.highlightMaterial = litMaterial({1, 0.93f, 0.55f, 1});
}

}  // namespace

std::vector<mapLocation> worldMapLocations() {
  auto place = [](const char* name, const char* description, const char* scene, Vec3 pos) {
    mapLocation l;
    l.name = name;
    l.description = description;
    l.sceneName = scene;
    l.pos = pos;
    return l;
  };
  // Each on land, a little under one globe radius from the one before, so the road winds
  // round the visible face before it reaches over the top.
  return {place("The Fields", "Where the road begins, below the first tower.", "field0-0", {0.15f, 0.35f, -1}),
          place("The First Spire", "Climb before the water does.", "tower0", {-0.35f, 0.55f, -0.85f}),
          place("The Stone Stair", "Short and cold, all corridors, and the sea close behind.", "tower1",
                {0.6f, 0.3f, -0.75f}),
          place("The Garden Spire", "The tallest tower, overgrown and full of rooms. The water is slow.", "tower2",
                {0.6f, 0.8f, 0.1f})};
}

void registerWorldMapScene(SceneRegistry& registry) { registry.add("worldMap", build); }

}  // namespace spire

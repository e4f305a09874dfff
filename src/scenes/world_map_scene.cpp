#include "scenes/world_map_scene.h"

#include "core/circle_wipe.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/physics/picking3d.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/render_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "scenes/scene_parts.h"
#include "worldmap/globe_mesh.h"
#include "worldmap/world_map.h"
#include "worldmap/world_map_manager.h"
#include "worldmap/world_map_tower.h"

namespace spire {

namespace {

const Rgba kSky{0.05f, 0.06f, 0.14f, 1};
const Rgba kGold{1, 0.86f, 0.45f, 1};
const Rgba kPale{0.95f, 0.94f, 0.9f, 1};

std::vector<mapLocation> gameLocations() {
  mapLocation field;
  field.name = "The Fields";
  field.description = "Where the road begins, below the first tower.";
  field.sceneName = "field0-0";
  field.pos = {0.15f, 0.35f, -1};
  mapLocation tower;
  tower.name = "The First Spire";
  tower.description = "Climb before the water does.";
  tower.sceneName = "tower0";
  tower.pos = {-0.35f, 0.55f, -0.85f};
  return {field, tower};
}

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
  map.locations = gameLocations();
  map.walkableSurface = {land};
  // The chosen tower turns to face the viewer from a little above, so it shows its side.
  map.highlightRotation = {0, 0.6f, -1};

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

  // The panel.
  SceneObject& root = scene.createObject("Panel");
  placeRect(root, {});
  root.addComponent<Canvas>();
  SceneObject& back = scene.createObject("panel back", &root);
  placeRect(back, {540, 250}, {0.5f, 0}, {0.5f, 0}, {0, 0});
  back.addComponent<Image>().color = {0.08f, 0.08f, 0.12f, 0.85f};
  auto& header = addLabel(scene, back, "header", "THE WORLD", 34, {0, 190}, kGold);
  auto& body = addLabel(scene, back, "body", "Tap a tower to choose where to go.", 20, {0, 150}, kPale);
  SceneObject& play = scene.createObject("Play", &back);
  placeRect(play, {220, 70}, {0.5f, 0}, {0.5f, 0}, {0, 40});
  play.addComponent<Image>().color = kGold;
  auto& button = play.addComponent<Button>();
  addLabel(scene, play, "label", "PLAY", 30, {0, 14}, {0.1f, 0.08f, 0.05f, 1});
  auto& manager = root.addComponent<worldMapManager>();
  manager.header = Ref<UiText>(&header);
  manager.body = Ref<UiText>(&body);
  manager.playButton = Ref<Button>(&button);
}

}  // namespace

void registerWorldMapScene(SceneRegistry& registry) { registry.add("worldMap", build); }

}  // namespace spire

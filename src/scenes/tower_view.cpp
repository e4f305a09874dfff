#include "scenes/tower_view.h"

#include <cmath>

#include "generation/level_generator.h"
#include "platform/core/asset_paths.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/math/mathf.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/texture.h"
#include "platform/render/tilemap_renderer.h"
#include "scenes/player_template.h"
#include "view/camera_controller.h"
#include "view/create_depth_cubes.h"
#include "view/lighting_settings.h"
#include "view/set_curvature.h"
#include "view/set_tower_radius.h"
#include "view/update_bend_center.h"

namespace spire {

namespace {

std::shared_ptr<Texture> loadArt(const char* file) {
  auto t = Texture::load(assets::path(std::string("images/") + file));
  if (t) t->wrap = WrapMode::Repeat;
  return t;
}

// The inside of a cylinder of radius 1 about the y axis, from y = -0.5 up to y = 10: the sky
// wraps around it with u following the angle, so far-off hills drift slowly as the rig moves.
std::shared_ptr<Mesh> skyCylinder(int segments) {
  auto m = std::make_shared<Mesh>();
  m->name = "sky cylinder";
  std::vector<uint32_t> idx;
  for (int i = 0; i <= segments; ++i) {
    float a = float(i) / float(segments) * 2 * mathf::kPi;
    Vec3 p{std::sin(a), 0, -std::cos(a)};
    m->vertices.push_back({p.x, -0.5f, p.z});
    m->vertices.push_back({p.x, 10, p.z});
    m->uv.push_back({float(i) / float(segments), 0});
    m->uv.push_back({float(i) / float(segments), 1});
    m->normals.push_back(-p);
    m->normals.push_back(-p);
    if (i < segments) {
      uint32_t b = uint32_t(i * 2);
      idx.insert(idx.end(), {b, b + 1, b + 2, b + 2, b + 1, b + 3});
    }
  }
  m->setTriangles(std::move(idx));
  m->recalculateBounds();
  return m;
}

const char kDepthMeshKey = 0;  // one depth-mesh listener per generator

SceneObject* findTagged(SceneObject& o, const char* tag) {
  if (o.compareTag(tag)) return &o;
  for (const auto& c : o.children())
    if (SceneObject* f = findTagged(*c, tag)) return f;
  return nullptr;
}

// Every art pixel is a whole number of screen pixels. A phone held upright shows at least 260 art
// pixels across (two screen pixels each at 540 wide, the hero 40 px tall): the hero and the ledges
// around it read at a glance.
cameraSettings portraitSettings() {
  cameraSettings s;
  s.name = "portrait";
  s.artPixelsPerUnit = playerShape::kPixelsPerUnit;
  s.minArtPixels = {260, 0};
  return s;
}

// A wide screen shows more sideways: a wider window and more lead, the player a little higher.
// Its height decides the scale (at least 350 art pixels up: two screen pixels each at 720), so
// the round face of the tower fills the width.
cameraSettings landscapeSettings() {
  cameraSettings s;
  s.name = "landscape";
  s.artPixelsPerUnit = playerShape::kPixelsPerUnit;
  s.minArtPixels = {0, 350};
  s.verticalViewportBounds = {0.25f, 0.38f};
  s.horizontalFloatingWidth = 8;
  s.horizontalOvershoot = 6;
  return s;
}

}  // namespace

std::shared_ptr<Material> towerWallMaterial() {
  static std::shared_ptr<Material> m = [] {  // process-wide: built once, never changed after
    auto mat = Material::create("Custom/LitWall");
    mat->name = "tower wall";
    mat->blend = BlendMode::Opaque;
    mat->zWrite = true;
    mat->setMainTexture(loadArt("stone_depth.png"));
    mat->setVector("_StoneScale", {2.56f, 2.56f, 0, 0});
    return mat;
  }();
  return m;
}

std::shared_ptr<Material> towerSpriteMaterial() {
  static std::shared_ptr<Material> m = [] {  // process-wide: built once, never changed after
    auto mat = Material::create("Sprites/Lit");
    mat->name = "tower sprite";
    return mat;
  }();
  return m;
}

std::shared_ptr<Material> towerPickupMaterial() {
  static std::shared_ptr<Material> m = [] {  // process-wide: built once, never changed after
    auto mat = Material::create("Sprites/Lit");
    mat->name = "tower pickup";
    mat->zTest = false;
    return mat;
  }();
  return m;
}

std::shared_ptr<Material> towerSkyMaterial() {
  static std::shared_ptr<Material> m = [] {  // process-wide: built once, never changed after
    auto mat = Material::create("Custom/Sky");
    mat->name = "tower sky";
    mat->blend = BlendMode::Opaque;
    mat->zWrite = false;
    // Last of the opaque pass: the stone in depth and opaque wall faces draw first and write depth,
    // so the sky is shaded only where none stands; everything see-through draws over it.
    mat->renderQueue = 2499;
    mat->setMainTexture(loadArt("sky.png"));
    mat->setTextureScale("_MainTex", {32, 1});
    return mat;
  }();
  return m;
}

void reachBackToTower(SceneObject& copy, float reach) {
  for (createDepthCubes* d : copy.getComponentsInChildren<createDepthCubes>(true)) {
    const float scale = std::max(1e-4f, std::abs(d->object().transform().lossyScale().z));
    for (float& layer : d->depth)
      if (layer > 0) layer += reach / scale;
  }
}

void dressTowerTile(SceneObject& tileTemplate, const TowerViewSettings& s) {
  if (auto* tr = tileTemplate.getComponent<TilemapRenderer>()) tr->sharedMaterial = towerSpriteMaterial();
  if (tileTemplate.findChild("depth")) return;
  SceneObject& d = tileTemplate.world().createObject("depth", &tileTemplate);
  auto& dc = d.addComponent<createDepthCubes>();
  dc.target = Ref<SceneObject>(&tileTemplate);
  dc.depth = s.depths;
  dc.material = towerWallMaterial();
}

void addTowerView(Scene& scene, const TowerViewSettings& s) {
  SceneObject* rig = nullptr;
  for (SceneObject* r : scene.rootObjects())
    if ((rig = findTagged(*r, "MainCamera"))) break;
  if (!rig) {
    debugLog::error("addTowerView: the scene has no main camera");
    return;
  }
  if (auto* cam = rig->getComponent<Camera>()) cam->farClipPlane = std::max(cam->farClipPlane, 1500.0f);
  if (!rig->getComponent<cameraController>()) {
    auto& cc = rig->addComponent<cameraController>();
    cc.settings = {portraitSettings(), landscapeSettings()};
  }
  if (!rig->getComponent<updateBendCenter>()) rig->addComponent<updateBendCenter>();

  SceneObject& view = scene.createObject("tower view");
  auto& tower = view.addComponent<setTowerRadius>();
  tower.Radius = s.radius;
  tower.enableBending = tower.bendingIsEnabled = s.bending;
  tower.backgroundDepth = 400;

  SceneObject& sky = scene.createObject("sky", &view);
  sky.addComponent<MeshFilter>().sharedMesh = skyCylinder(96);
  sky.addComponent<MeshRenderer>().sharedMaterial = towerSkyMaterial();
  auto& curve = view.addComponent<setCurvature>();
  curve.cylinder = Ref<SceneObject>(&sky);
  curve.s = 2;
  curve.Curvature = 0.5f;  // a cylinder 400 units round: far enough that its hills drift slowly
  curve.offset = 1;

  auto& light = view.addComponent<lightingSettings>();
  light.enableLighting = light.lightingEnabled = s.lighting;
  light.shadowColor = {0.10f, 0.09f, 0.18f, 1};
  light.depthColor = {1.0f, 0.93f, 0.84f, 1};

  for (SceneObject* r : scene.rootObjects())
    for (levelGenerator* g : r->getComponentsInChildren<levelGenerator>(true)) {
      // Each tile copy streamed in for the first time gets its own prisms. An extruded copy stands
      // out of the tower by up to -zOffset.x: its prisms reach back that far, so its sides close
      // the gap to its neighbours instead of showing the sky through the tower.
      Ref<levelGenerator> gen(*g);
      g->tileSpawned.add(&kDepthMeshKey, [gen](const levelGeneratorHelper::tileInstance& t, SceneObject& copy) {
        if (t.extruded)
          if (levelGenerator* lg = gen.get()) reachBackToTower(copy, std::max(0.0f, -lg->zOffset.x));
        rebuildDepthMeshes(copy);
      });
      std::vector<SceneObject*> sets;
      for (const auto& o : g->baseTiles) sets.push_back(o.get());
      for (const auto& o : g->mapTiles) sets.push_back(o.get());
      sets.push_back(g->roomTiles.get());
      for (SceneObject* set : sets)
        if (set)
          for (const auto& t : set->children())
            if (t->name() != "template") dressTowerTile(*t, s);
    }
}

}  // namespace spire

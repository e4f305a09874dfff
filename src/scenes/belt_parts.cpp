#include "scenes/belt_parts.h"

#include <memory>

#include "hazards/conveyor_belt.h"
#include "hazards/powered_door.h"
#include "hazards/tread_mill.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tiled/importer.h"
#include "scenes/mechanism_art.h"
#include "scenes/mechanism_parts.h"

namespace spire {

namespace {

namespace art = mechanismArt;
constexpr float kLength = 7.68f;    // six map tiles
constexpr float kThickness = 0.64f;
constexpr int kSortingOrder = 18;

// The tread: a quad along the belt whose texture's v runs along it, one repeat per half tile.
std::shared_ptr<Mesh> treadMesh(float length, float thickness) {
  auto m = std::make_shared<Mesh>();
  m->name = "belt tread";
  const float hx = length / 2, hy = thickness / 2, reps = length / thickness;
  m->vertices = {{-hx, -hy, 0}, {hx, -hy, 0}, {hx, hy, 0}, {-hx, hy, 0}};
  m->uv = {{0, 0}, {0, reps}, {1, reps}, {1, 0}};
  m->setTriangles({0, 2, 1, 0, 3, 2});
  m->recalculateBounds();
  return m;
}

void tread(Scene& scene, SceneObject& belt, Rgba tint) {
  SceneObject& t = scene.createObject("tread", &belt);
  t.transform().setLocalPosition({0, kThickness / 2, 0});
  t.addComponent<MeshFilter>().sharedMesh = treadMesh(kLength, kThickness);
  auto mat = Material::create("Sprites/Default");
  mat->setMainTexture(art::beltTexture());
  mat->setColor(tint);
  auto& mr = t.addComponent<MeshRenderer>();
  mr.sharedMaterials = {mat};
  mr.sortingOrder = kSortingOrder;
  // End caps, so the belt reads as wrapped round two rollers.
  for (float x : {-kLength / 2, kLength / 2}) {
    SceneObject& cap = scene.createObject("roller", &belt);
    cap.transform().setLocalPosition({x, kThickness / 2, 0});
    auto& sr = cap.addComponent<SpriteRenderer>();
    sr.sprite = art::sheetSprite(art::kBeltEnd);
    sr.sortingOrder = kSortingOrder + 1;
  }
}

BoxCollider2D& box(SceneObject& o, Vec2 size, Vec2 offset, bool trigger = false) {
  auto& b = o.addComponent<BoxCollider2D>();
  b.setSize(size);
  b.setOffset(offset);
  b.setIsTrigger(trigger);
  return b;
}

SceneObject& conveyor(Scene& scene, SceneObject& holder) {
  SceneObject& o = scene.createObject("conveyor belt", &holder);
  auto& body = o.addComponent<Rigidbody2D>();
  body.setBodyType(BodyType2D::Kinematic);
  box(o, {kLength, kThickness}, {0, kThickness / 2});
  // Just above the surface: the player standing on it is inside.
  box(o, {kLength, 1.0f}, {0, kThickness + 0.4f}, true);
  tread(scene, o, Rgba(0.85f, 0.9f, 1, 1));
  auto& c = o.addComponent<conveyorBelt>();
  // Added to the run's velocity every step (60 x 0.02 = 1.2 units/s), against the run's own
  // smoothing: a running player goes 11.4 units/s on it instead of 9. Loose bodies are dragged toward
  // 60 units/s by friction alone, so they slide off rather than shoot off.
  c.speed = 60;
  c.beltSpeed = 2.5f;
  c.rigidbody = Ref<Rigidbody2D>(&body);
  return o;
}

SceneObject& treadmill(Scene& scene, SceneObject& holder) {
  SceneObject& o = scene.createObject("treadmill", &holder);
  box(o, {kLength, kThickness}, {0, kThickness / 2});
  auto& trigger = box(o, {kLength, 1.0f}, {0, kThickness + 0.4f}, true);
  tread(scene, o, Rgba(1, 0.86f, 0.7f, 1));
  auto& m = o.addComponent<treadMill>();
  m.triggerVolume = Ref<BoxCollider2D>(&trigger);
  m.maxEnergy = 3;
  m.speedToEnergy = 1;
  m.energyDecay = 0.4f;
  m.beltSpeed = AnimationCurve::linear(0, 0, 1, 6);
  return o;
}

SceneObject& door(Scene& scene, SceneObject& holder) {
  SceneObject& o = scene.createObject("powered door", &holder);
  auto& body = o.addComponent<Rigidbody2D>();
  body.setBodyType(BodyType2D::Kinematic);  // moved by its transform, pushing what it meets
  box(o, {1.28f, 3.84f}, {0, 1.92f});
  auto& sr = o.addComponent<SpriteRenderer>();
  sr.sprite = art::sheetSprite(art::kPoweredDoor, {0.5f, 0});
  sr.drawMode = SpriteDrawMode::Tiled;
  sr.size = {1.28f, 3.84f};
  sr.sortingOrder = kSortingOrder;
  auto& d = o.addComponent<poweredDoor>();
  d.openOffset = {0, 3.6f};
  // Shut until a third of the charge, fully open at two thirds: a short run opens nothing.
  d.openingCurve = AnimationCurve::easeInOut(1, 0, 2, 1);
  return o;
}

}  // namespace

void addBeltTemplates(Scene& scene, SceneObject& holder, mechanismTemplates& t) {
  t.conveyorBelt = Ref<SceneObject>(&conveyor(scene, holder));
  t.treadMill = Ref<SceneObject>(&treadmill(scene, holder));
  t.poweredDoor = Ref<SceneObject>(&door(scene, holder));
}

void registerBeltClasses(tiled::TemplateRegistry& registry, const mechanismTemplates& t, float mapScale) {
  const float px = mapScale / tiled::kPixelsPerUnit;
  auto add = [&](const char* name, const Ref<SceneObject>& tmpl, tiled::TemplateRegistry::Apply apply) {
    if (SceneObject* o = tmpl.get()) registry.add(name, *o, std::move(apply));
  };
  add("conveyorBelt", t.conveyorBelt, [](SceneObject& copy, const tiled::Properties& p) {
    if (auto* c = copy.getComponent<conveyorBelt>()) c->speed = float(p.getFloat("speed", c->speed));
  });
  add("treadMill", t.treadMill, nullptr);
  add("poweredDoor", t.poweredDoor, [px](SceneObject& copy, const tiled::Properties& p) {
    if (auto* d = copy.getComponent<poweredDoor>())
      if (p.has("openX") || p.has("openY"))
        d->openOffset = {float(p.getFloat("openX")) * px, float(-p.getFloat("openY")) * px};
  });
}

}  // namespace spire

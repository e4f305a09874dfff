/*
 * Assembles one template object per mechanism and offers the templates to the map importer by
 * class name. Each builder creates its object under the caller's holder, adds colliders, sprites
 * and particles through the small helpers, then hands references to those parts to the mechanism's
 * behaviour, which does the moving and reacting. addMechanismTemplates must run first, as
 * registerMechanismClasses works from the references it returns; the belts are added to both steps
 * by their own functions. Sizes are world units at 12.5 pixels each, so a 16-pixel tile is 1.28
 * and a 32-pixel block 2.56.
 */
#include "scenes/mechanism_parts.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "hazards/bell_cannon.h"
#include "hazards/crumble_block.h"
#include "hazards/crusher_controller.h"
#include "hazards/key_door.h"
#include "hazards/mechanism_state.h"
#include "hazards/pinball_bumper.h"
#include "hazards/quick_checkpoint.h"
#include "hazards/switchable_tile.h"
#include "hazards/tile_switch.h"
#include "hazards/torch.h"
#include "platform/core/scene_object.h"
#include "platform/core/state_block.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/material.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/tilemap_renderer.h"
#include "platform/tiled/tilemap_collider.h"
#include "platform/tiled/importer.h"
#include "scenes/belt_parts.h"
#include "scenes/mechanism_art.h"
#include "core/game_constants.h"

namespace spire {

namespace {

namespace art = mechanismArt;
// The base that the parts are layered around: the lamps and the torch's aura lie one below it, the
// flame one above, grit two, the cannon's barrel three and its arrows four.
constexpr int kSortingOrder = 18;

// Beside the templates, which every scene with mechanisms builds, so the block is always linked.
const StateBlock kMechanismsBlock("mechanisms", [](World& w) -> nlohmann::json { return describeMechanisms(w); });  // in front of the tiles, behind treasure and the player

SpriteRenderer& spriteChild(Scene& scene, SceneObject& parent, const char* name, Sprite sprite, Vec3 at,
                            int order = kSortingOrder) {
  SceneObject& o = scene.createObject(name, &parent);
  o.transform().setLocalPosition(at);
  auto& sr = o.addComponent<SpriteRenderer>();
  sr.sprite = std::move(sprite);
  sr.sortingOrder = order;
  return sr;
}

BoxCollider2D& box(SceneObject& o, Vec2 size, Vec2 offset, bool trigger = false) {
  auto& b = o.addComponent<BoxCollider2D>();
  b.setSize(size);
  b.setOffset(offset);
  b.setIsTrigger(trigger);
  return b;
}

// A burst of grit that plays once when asked.
ParticleSystem& dust(SceneObject& o, Rgba color, int count) {
  // The defaults give a single burst and no steady stream, and nothing plays until told to.
  // Callers change the returned system where they need otherwise: the crumbling block makes it
  // loop, the door's explosion makes it start by itself.
  auto& ps = o.addComponent<ParticleSystem>();
  ps.playOnAwake = false;
  ps.looping = false;
  ps.duration = 0.6f;
  ps.emissionEnabled = true;
  ps.rateOverTime = MinMaxCurve(0);
  ps.bursts = {{0, count}};
  ps.startLifetime = MinMaxCurve::twoConstants(0.4f, 0.8f);
  ps.startSpeed = MinMaxCurve::twoConstants(2, 5);
  ps.startSize = MinMaxCurve::twoConstants(0.25f, 0.5f);
  ps.startColor = color;
  ps.gravityModifier = 0.6f;
  ps.shape = ParticleSystem::Shape::Circle;
  ps.shapeRadius = 1;
  ps.sortingOrder = kSortingOrder + 2;
  return ps;
}

SceneObject& crusher(Scene& scene, SceneObject& holder) {
  SceneObject& o = scene.createObject("crusher", &holder);
  // The origin is the block's centre: the ground test and the trigger height read from there.
  auto& body = o.addComponent<Rigidbody2D>();
  // Kinematic, so gravity and collisions do not move the block; its motion has to come from the
  // controller, which gets this body below.
  body.setBodyType(BodyType2D::Kinematic);
  box(o, {2.56f, 2.56f}, {0, 0});
  // The trigger reaches 12 units down: what passes under it within that sets it off.
  box(o, {2.3f, 12}, {0, -7.28f}, true);
  spriteChild(scene, o, "sprite", art::sheetSprite(art::kCrusher), {0, 0, 0});
  SceneObject& hurt = scene.createObject("hurtbox", &o);
  hurt.setLayer(gameLayers::kHazard);
  // Spans y from -1.45 to -0.95, so it sticks out 0.17 below the block's bottom face at -1.28. It
  // is 0.08 narrower than the block on either side, which keeps the block's flanks harmless to
  // touch.
  auto& hb = box(hurt, {2.4f, 0.5f}, {0, -1.2f});
  SceneObject& d = scene.createObject("dust", &o);
  d.transform().setLocalPosition({0, -1.28f, 0});
  auto& ps = dust(d, Rgba(0.62f, 0.56f, 0.5f, 1), 24);
  auto& c = o.addComponent<crusherController>();
  c.fallSpeed = {0, -30};
  c.slowRise = 0.15f;
  c.smoothing = 0.85f;
  // A point 0.12 below the bottom face, outside the block's own box, which ends at -1.28.
  c.groundtest = {0, -1.4f};
  c.groundMask = LayerMask::ofLayer(gameLayers::kDefault) | LayerMask::ofLayer(2) | LayerMask::ofLayer(3) |
                 LayerMask::ofLayer(4) | LayerMask::ofLayer(gameLayers::kFlipWall);
  c.hurtbox = Ref<Collider2D>(&hb);
  c.particles = Ref<ParticleSystem>(&ps);
  c.body = Ref<Rigidbody2D>(&body);
  return o;
}

// The origin is the middle of the block's base, so the box runs from 0 to 1.28 above it. The
// 16-pixel picture is tiled twice to fill the width of 2.56.
SceneObject& crumble(Scene& scene, SceneObject& holder) {
  SceneObject& o = scene.createObject("crumble block", &holder);
  box(o, {2.56f, 1.28f}, {0, 0.64f});
  SceneObject& block = scene.createObject("block", &o);
  block.transform().setLocalPosition({0, 0.64f, 0});
  auto& sr = block.addComponent<SpriteRenderer>();
  sr.sprite = art::sheetSprite(art::kCrumble);
  sr.drawMode = SpriteDrawMode::Tiled;
  sr.size = {2.56f, 1.28f};
  sr.sortingOrder = kSortingOrder;
  SceneObject& d = scene.createObject("dust", &o);
  d.transform().setLocalPosition({0, 0.64f, 0});
  auto& ps = dust(d, Rgba(0.7f, 0.6f, 0.48f, 1), 6);
  // Turns the single burst into a steady trickle of 18 grains a second for as long as it plays,
  // with the burst list emptied.
  ps.looping = true;
  ps.rateOverTime = MinMaxCurve(18);
  ps.bursts = {};
  ps.shapeRadius = 1.1f;
  ps.startSpeed = MinMaxCurve::twoConstants(0.5f, 2);
  // Hangs from the dust object and not from the block, so hiding the block does not hide it. The
  // dust is 0.64 up and this 0.64 down, which puts the rubble at the block's base.
  auto& rubble = spriteChild(scene, d, "rubble", art::sheetSprite(art::kRubble, {0.5f, 0}), {0, -0.64f, 0});
  rubble.object().setActive(false);
  auto& cb = o.addComponent<crumbleBlock>();
  cb.crumbleTime = 1;
  cb.block = Ref<SceneObject>(&block);
  cb.sprite = Ref<SpriteRenderer>(&sr);
  cb.blockParticles = Ref<ParticleSystem>(&ps);
  return o;
}

// Children added later must come after the socket, since the player's place is found by its being
// first.
SceneObject& cannon(Scene& scene, SceneObject& holder) {
  SceneObject& o = scene.createObject("bell cannon", &holder);
  scene.createObject("socket", &o);  // the first child: where the player is held
  auto& trigger = o.addComponent<CircleCollider2D>();
  trigger.setIsTrigger(true);
  trigger.setRadius(1.5f);
  spriteChild(scene, o, "barrel", art::sheetSprite(art::kCannon), {0, 0, 0}, kSortingOrder + 3);
  auto& cw = spriteChild(scene, o, "arrow cw", art::sheetSprite(art::kArrowCW), {0, 2.3f, 0}, kSortingOrder + 4);
  auto& ccw = spriteChild(scene, o, "arrow ccw", art::sheetSprite(art::kArrowCCW), {0, -2.3f, 0}, kSortingOrder + 4);
  auto& c = o.addComponent<bellCannon>();
  c.chargeTime = 2;
  c.rotationSpeed = 120;
  c.launchSpeed = 42;
  c.flightTime = 1.5f;
  c.arrowCW = Ref<SpriteRenderer>(&cw);
  c.arrowCCW = Ref<SpriteRenderer>(&ccw);
  return o;
}

SceneObject& bumper(Scene& scene, SceneObject& holder) {
  SceneObject& o = scene.createObject("pinball bumper", &holder);
  auto& circle = o.addComponent<CircleCollider2D>();
  circle.setRadius(1.2f);
  circle.setSharedMaterial(std::make_shared<PhysicsMaterial2D>(PhysicsMaterial2D{0.0f, 0.5f}));
  spriteChild(scene, o, "sprite", art::sheetSprite(art::kBumper), {0, 0, 0});
  o.addComponent<pinballBumper>().force = {18, 32};
  return o;
}

// A template of its own beside the door, not a child of it, so it need not vanish with the door.
// It plays on awake: a copy bursts as soon as it becomes active, with no call to start it.
SceneObject& explosion(Scene& scene, SceneObject& holder) {
  SceneObject& e = scene.createObject("door explosion", &holder);
  e.transform().setLocalScale({1.2f, 1.2f, 1});  // also how far round the door the bursts spread
  auto& ps = dust(e, Rgba(1, 0.85f, 0.45f, 1), 20);
  ps.playOnAwake = true;
  ps.startSpeed = MinMaxCurve::twoConstants(3, 8);
  ps.gravityModifier = 0.2f;
  return e;
}

SceneObject& keyDoorTemplate(Scene& scene, SceneObject& holder) {
  SceneObject& o = scene.createObject("key door", &holder);
  box(o, {1.28f, 2.56f}, {0, 1.28f});
  // The trigger is 3.2 wide against the door's 1.28, so it extends 0.96 beyond each face. A player
  // is inside it before the solid box stops them.
  box(o, {3.2f, 2.56f}, {0, 1.28f}, true);  // reaches past the door on both sides
  auto& sr = spriteChild(scene, o, "sprite", art::sheetSprite(art::kKeyDoor, {0.5f, 0}), {0, 0, 0});
  sr.drawMode = SpriteDrawMode::Simple;
  auto& d = o.addComponent<keyDoor>();
  d.keyType = PlayerPowerups::itemType::KEY;
  d.explosion = Ref<SceneObject>(&explosion(scene, holder));
  d.explosionAmount = 2;
  return o;
}

SceneObject& torchTemplate(Scene& scene, SceneObject& holder) {
  SceneObject& o = scene.createObject("torch", &holder);
  box(o, {1.6f, 2.6f}, {0, 1.3f}, true);
  spriteChild(scene, o, "stand", art::sheetSprite(art::kTorchStand, {0.5f, 0}), {0, 0, 0});
  auto& aura = spriteChild(scene, o, "aura", art::sheetSprite(art::kAura), {0, 1.7f, 0.01f}, kSortingOrder - 1);
  aura.object().transform().setLocalScale({2.5f, 2.5f, 1});
  auto glow = Material::create("Sprites/Default");
  glow->blend = BlendMode::Additive;
  aura.sharedMaterial = glow;
  auto& flame = spriteChild(scene, o, "flame", art::flameSprite(), {0, 1.1f, 0}, kSortingOrder + 1);
  flame.object().transform().setLocalScale({0.6f, 0.6f, 1});  // a lit flame about a tile high
  auto fire = Material::create("Custom/Flame");
  fire->blend = BlendMode::Alpha;
  flame.sharedMaterial = fire;
  auto& t = o.addComponent<torch>();
  t.flameRenderer = Ref<SpriteRenderer>(&flame);
  t.auraRenderer = Ref<SpriteRenderer>(&aura);
  // The flame flares past its lit size and settles; the two bounds differ in how far and when.
  t.lightingAnimationMin = AnimationCurve({{0, 0, 0, 4}, {0.45f, 1.2f, 0, 0}, {1, 1, 0, 0}});
  // Both curves start at 0 and end at 1, so any blend of the two also grows from nothing and
  // settles at the lit size. The peaks are 1.2 at 0.45 and 1.45 at 0.3.
  t.lightingAnimationMax = AnimationCurve({{0, 0, 0, 6}, {0.3f, 1.45f, 0, 0}, {1, 1, 0, 0}});
  t.lightingTime = 0.5f;
  return o;
}

SceneObject& checkpoint(Scene& scene, SceneObject& holder) {
  SceneObject& o = scene.createObject("quick checkpoint", &holder);
  box(o, {1.28f, 2.56f}, {0, 1.28f}, true);
  spriteChild(scene, o, "sprite", art::sheetSprite(art::kCheckpoint, {0.5f, 0}), {0, 0, 0});
  o.addComponent<quickCheckpoint>().checkpoint = {0, 3, 0};
  return o;
}

// A lever and, above it, a row of five lamp tiles it switches on and off: the switchable tile in a
// tile layer of its own, so a map can place one as an object.
SceneObject& lampSwitch(Scene& scene, SceneObject& holder) {
  SceneObject& lever = scene.createObject("lamp switch", &holder);
  box(lever, {1.28f, 2.56f}, {0, 1.28f}, true);
  spriteChild(scene, lever, "lever", art::sheetSprite(art::kLever, {0.5f, 0}), {0, 0, 0});
  SceneObject& layer = scene.createObject("lamps", &lever);
  // Five cells of 1.28 make 6.4, and half of that to the left centres the row over the lever. The
  // height of 5.12 is four tiles.
  layer.transform().setLocalPosition({-3.2f, 5.12f, 0});
  auto& map = layer.addComponent<TilemapRenderer>();
  map.cellSize = {1.28f, 1.28f};
  map.resize(5, 1);
  map.sortingOrder = kSortingOrder - 1;
  auto lamp = std::make_shared<SwitchableTile>();
  lamp->sprites = {art::sheetSprite(art::kLampOff), art::sheetSprite(art::kLampOn)};
  lamp->m_TileColliderType = TileColliderType::Grid;  // a shelf to stand on, lit or not
  // Index 0 stands for an empty cell, so the lamp is 1, the value set in the cells below. The
  // switch is given this same tile object, which ties it to the lamps in the layer.
  map.tileTypes = {nullptr, lamp};
  for (int x = 0; x < 5; ++x) map.setCell(x, 0, 1);
  layer.addComponent<TilemapCollider2D>();
  auto& sw = lever.addComponent<tileSwitch>();
  sw.tilemap = Ref<TilemapRenderer>(&map);
  sw.tile = lamp;
  return lever;
}

}  // namespace

// The templates belong to the scene under the holder and the result only refers to them, so the
// holder must outlive any copying. Keep it inactive, or the originals take part in the scene.
mechanismTemplates addMechanismTemplates(Scene& scene, SceneObject& holder) {
  mechanismTemplates t;
  t.crusher = Ref<SceneObject>(&crusher(scene, holder));
  t.crumbleBlock = Ref<SceneObject>(&crumble(scene, holder));
  t.bellCannon = Ref<SceneObject>(&cannon(scene, holder));
  t.pinballBumper = Ref<SceneObject>(&bumper(scene, holder));
  t.keyDoor = Ref<SceneObject>(&keyDoorTemplate(scene, holder));
  t.torch = Ref<SceneObject>(&torchTemplate(scene, holder));
  t.quickCheckpoint = Ref<SceneObject>(&checkpoint(scene, holder));
  t.lampSwitch = Ref<SceneObject>(&lampSwitch(scene, holder));
  addBeltTemplates(scene, holder, t);
  return t;
}

// The callbacks keep px by value, because they run when a map object is copied, after this
// function has returned.
void registerMechanismClasses(tiled::TemplateRegistry& registry, const mechanismTemplates& t, float mapScale) {
  // Map pixels to world units.
  const float px = mapScale / tiled::kPixelsPerUnit;
  auto add = [&](const char* name, const Ref<SceneObject>& tmpl, tiled::TemplateRegistry::Apply apply) {
    // A template that is missing is skipped, so its class name is simply not registered.
    if (SceneObject* o = tmpl.get()) registry.add(name, *o, std::move(apply));
  };
  add("crusher", t.crusher, [px](SceneObject& copy, const tiled::Properties& p) {
    if (!p.has("fall")) return;
    // The copy keeps its own size in the world, so its units are world units.
    for (auto* b : copy.getComponents<BoxCollider2D>())
      if (b->isTrigger()) {
        float reach = float(p.getFloat("fall")) * px;
        // Only the reach changes; the top stays at the block's bottom face. A reach of 6 gives an
        // offset of -4.28, so the trigger spans -1.28 to -7.28. Without "fall" the template's 12
        // units remain.
        b->setSize({b->size().x, reach});
        b->setOffset({0, -1.28f - reach / 2});
      }
  });
  add("crumbleBlock", t.crumbleBlock, nullptr);
  add("bellCannon", t.bellCannon, nullptr);
  add("pinballBumper", t.pinballBumper, nullptr);
  add("keyDoor", t.keyDoor, nullptr);
  add("torch", t.torch, nullptr);
  add("lampSwitch", t.lampSwitch, nullptr);
  add("quickCheckpoint", t.quickCheckpoint, [px](SceneObject& copy, const tiled::Properties& p) {
    // Written on every copy a map places, so the template's own {0, 3, 0} does not survive there.
    // Map y grows downwards and world y upwards, hence the minus: a negative toY leads up.
    if (auto* q = copy.getComponent<quickCheckpoint>())
      q->checkpoint = {float(p.getFloat("toX")) * px, float(-p.getFloat("toY")) * px, 0};
  });
  registerBeltClasses(registry, t, mapScale);
}

}  // namespace spire

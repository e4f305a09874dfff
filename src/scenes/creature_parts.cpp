/*
 * Builds each creature as an object with a body, a collider, a sprite and a behaviour, joined
 * through Refs. Shared helpers cut the art into frames, show the first one and place the sensing
 * circles. addCreatureTemplates runs the builders under one holder, the walker before the spawner
 * that refers to it. addCreatureClasses then ties the templates to map class names, with functions
 * that write an object's properties over the copy's tuning. addMenuWalker stands apart: it makes
 * an object for direct use, not a template.
 */
#include "scenes/creature_parts.h"

#include <memory>
#include <string>

#include "hazards/creature_animator.h"
#include "hazards/enemy_origin.h"
#include "hazards/human_base.h"
#include "hazards/main_menu_enemy.h"
#include "hazards/rolling_enemy.h"
#include "hazards/sand_bird_controller.h"
#include "hazards/sand_bird_wing.h"
#include "hazards/simple_enemy.h"
#include "platform/core/asset_paths.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/line_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/tiled/importer.h"
#include "player/look_rules.h"
#include "player/player_animator.h"
#include "scenes/player_template.h"
#include "scenes/project_settings.h"

namespace spire {

namespace {

// The tiles' density: a 24-pixel creature is 1.92 units, a little smaller than the player.
constexpr float kPpu = 12.5f;
// Over the tiles (10) and treasure (20), under the player (22).
constexpr int kCreatureOrder = 21;

// Returns null when the art cannot be loaded. The builders go on regardless, with sprites that
// have a null texture.
std::shared_ptr<Texture> sheet(const char* name) {
  auto t = Texture::load(assets::path(std::string("images/creatures/") + name));
  if (t) t->filter = FilterMode::Point;
  return t;
}

// The frames lie side by side in one row from the sheet's left edge: at a width of 24, frame 2
// starts at pixel 48. count must match the art, as it is not checked against the texture's width.
std::vector<Sprite> frames(const std::shared_ptr<Texture>& tex, int count, int w, int h) {
  std::vector<Sprite> out;
  for (int i = 0; i < count; ++i) {
    Sprite s;
    s.texture = tex;
    s.rect = Rect{float(i * w), 0, float(w), float(h)};
    s.pixelsPerUnit = kPpu;
    out.push_back(s);
  }
  return out;
}

// What creatures walk on: the tile layers the player stands on.
LayerMask groundMask() {
  return LayerMask::ofLayer(gameLayers::kDefault) | LayerMask::ofLayer(gameLayers::kBlocker) | LayerMask::ofLayer(2) |
         LayerMask::ofLayer(3) | LayerMask::ofLayer(4) | LayerMask::ofLayer(gameLayers::kFlipWall);
}

// The sensing circles of a creature whose feet are `feet` below its centre and whose front is
// `front` ahead of it.
void senses(enemyBase& e, float front, float feet) {
  // The same mask serves the wall and floor circles, so a tile layer missing from groundMask is
  // neither floor nor wall to a creature.
  e.collisionMask = groundMask();
  e.collisionRadius = 0.2f;
  e.wallCollision = {front + 0.1f, 0};
  // One circle sits under the centre and one under the front. For the walker (front 0.8, feet
  // 0.96) they are at (0, -1.11) and (0.8, -1.11). With a radius of 0.2 they reach from 0.05 above
  // the feet to 0.35 below, so a small gap under the feet still counts as ground.
  e.floorCollision = {{0, -feet - 0.15f}, {front, -feet - 0.15f}};
}

// Gives an object its renderer at the creatures' drawing order. The first frame is set here so
// that the object has a picture before its animator picks one; an empty list leaves the sprite
// unset.
SpriteRenderer& look(SceneObject& o, const std::vector<Sprite>& f) {
  auto& sr = o.addComponent<SpriteRenderer>();
  if (!f.empty()) sr.sprite = f.front();
  sr.sortingOrder = kCreatureOrder;
  return sr;
}

// Kind must derive from enemyBase, since both senses and the animator's Ref take it as one. The
// radius sets only the collider; the sensing circles are the same for each Kind built here.
template <class Kind>
SceneObject& walkingCreature(Scene& scene, SceneObject& holder, const char* name, const char* art, float radius) {
  SceneObject& o = scene.createObject(name, &holder);
  // Harmful: the player is hurt by touching it.
  o.setLayer(gameLayers::kHazard);
  auto& body = o.addComponent<Rigidbody2D>();
  body.setBodyType(BodyType2D::Kinematic);  // moved by its walk, pushed by nothing
  o.addComponent<CircleCollider2D>().setRadius(radius);
  const std::vector<Sprite> f = frames(sheet(art), 4, 24, 24);
  auto& sr = look(o, f);
  Kind& k = o.template addComponent<Kind>();
  // 0.96 is half the height of a frame: 24 / 12.5 / 2. Art of another height needs another value
  // here, or the floor circles miss the ground.
  senses(k, 0.8f, 0.96f);
  auto& anim = o.addComponent<creatureAnimator>();
  anim.renderer = Ref<SpriteRenderer>(sr);
  anim.creature = Ref<enemyBase>(k);
  anim.frames = f;
  return o;
}

SceneObject& humanTemplate(Scene& scene, SceneObject& holder) {
  SceneObject& o = scene.createObject("human", &holder);
  o.setLayer(gameLayers::kCreature);
  auto& body = o.addComponent<Rigidbody2D>();
  body.setGravityScale(2);
  // This body is dynamic, unlike the walker's, so without this a knock or a ledge's edge could tip
  // the human over.
  body.setFreezeRotation(true);
  auto& feet = o.addComponent<BoxCollider2D>();
  feet.setSize({0.9f, 1.8f});
  // The box ends at -0.38 - 0.9 = -1.28, which is the bottom of the 32-pixel art (32 / 12.5 / 2)
  // and the feet distance given to senses below. Change the three together.
  feet.setOffset({0, -0.38f});
  const std::vector<Sprite> f = frames(sheet("human.png"), 4, 24, 32);
  auto& sr = look(o, f);
  // The kick area: a trigger a little larger than the body on a layer the player meets.
  SceneObject& area = scene.createObject("kick area", &o);
  // A layer belongs to the whole object, so the trigger needs a child of its own; the body stays
  // on the creature layer.
  area.setLayer(gameLayers::kCreatureSense);
  auto& trigger = area.addComponent<CircleCollider2D>();
  trigger.setIsTrigger(true);
  trigger.setRadius(1.4f);
  auto& h = o.addComponent<humanBase>();
  senses(h, 0.55f, 1.28f);
  h.speed = {1, 4};  // humans stroll
  h.rend = Ref<SpriteRenderer>(sr);
  // This is the kick area's trigger, not the box the human stands on.
  h.collider2D = Ref<Collider2D>(trigger);
  h.rigidbody = Ref<Rigidbody2D>(body);
  // A small hop: 100 x 2 x 0.02 s / 1 = 4 units/s up, 10 units/s along.
  h.jumpForce = 100;
  h.jumpTime = {1.5f, 4};
  auto& anim = o.addComponent<creatureAnimator>();
  anim.renderer = Ref<SpriteRenderer>(sr);
  anim.creature = Ref<enemyBase>(h);
  anim.frames = f;
  return o;
}

SceneObject& spawnerTemplate(Scene& scene, SceneObject& holder, SceneObject& creature) {
  SceneObject& o = scene.createObject("spawner", &holder);
  auto& body = o.addComponent<Rigidbody2D>();
  body.setBodyType(BodyType2D::Kinematic);  // hangs still until the player knocks it down
  // Gravity does not act on a kinematic body, so this scale counts only once the body is made
  // dynamic.
  body.setGravityScale(3);
  body.setFreezeRotation(true);
  o.addComponent<BoxCollider2D>().setSize({2.2f, 2.2f});
  const std::vector<Sprite> f = frames(sheet("spawner.png"), 3, 32, 32);
  auto& sr = look(o, f);
  auto& tether = o.addComponent<LineRenderer>();
  tether.startWidth = tether.endWidth = 0.12f;
  tether.startColor = Rgba(0.95f, 0.55f, 0.85f, 0.9f);
  tether.endColor = Rgba(0.7f, 0.35f, 0.9f, 0.6f);
  tether.sortingOrder = kCreatureOrder - 1;
  auto& origin = o.addComponent<enemyOrigin>();
  // The spawner refers to the walker template itself, so that template has to outlive the
  // spawner's copies.
  origin.enemyTemplate = Ref<SceneObject>(creature);
  origin.amount = 3;
  origin.spawnRadius = 5;
  origin.rigidbody = Ref<Rigidbody2D>(body);
  origin.line = Ref<LineRenderer>(tether);
  auto& anim = o.addComponent<creatureAnimator>();
  anim.renderer = Ref<SpriteRenderer>(sr);
  anim.spawner = Ref<enemyOrigin>(origin);
  anim.frames = f;
  anim.frameTime = 0.4f;
  return o;
}

SceneObject& sandBirdTemplate(Scene& scene, SceneObject& holder) {
  SceneObject& o = scene.createObject("sandBird", &holder);
  o.setLayer(gameLayers::kHazard);
  o.addComponent<Rigidbody2D>().setBodyType(BodyType2D::Kinematic);
  o.addComponent<CircleCollider2D>().setRadius(0.9f);
  auto& bird = o.addComponent<sandBirdController>();
  bird.speed = 6;
  bird.bounds = {-10, 10};
  // With this set the bounds are offsets: a bird placed at x 5 ranges from -5 to 15.
  bird.boundsFromStart = true;
  // The root carries the body and collider, and this child carries the picture. The wings hang
  // under the child, so they follow whatever is done to it.
  SceneObject& bodyObj = scene.createObject("body", &o);
  look(bodyObj, frames(sheet("sandbird.png"), 1, 40, 24));
  bird.birdObject = Ref<SceneObject>(bodyObj);
  // The wings hang from the shoulders, drawn behind and in front of the body.
  const std::vector<Sprite> wing = frames(sheet("sandbird_wing.png"), 1, 24, 16);
  for (int side = 0; side < 2; ++side) {
    SceneObject& w = scene.createObject(side ? "wing front" : "wing back", &bodyObj);
    w.transform().setLocalPosition({side ? 0.1f : -0.2f, 0.2f, 0});
    SpriteRenderer& sr = look(w, wing);
    // look copied the sprite into this renderer, so the pivot changes for this wing alone. It puts
    // the object's origin near a corner of the picture, and turning the object swings the wing
    // about that shoulder.
    sr.sprite.pivot = {0.25f, 0.1f};
    // The back wing gets 20 and the front wing 22, either side of the body's 21. 22 is also the
    // player's order.
    sr.sortingOrder = kCreatureOrder + (side ? 1 : -1);
    if (!side) sr.color = Rgba(0.75f, 0.7f, 0.65f, 1);  // the far wing in shade
    auto& flap = w.addComponent<sandBirdWing>();
    flap.speed = 9;
    flap.amplitude = 70;
  }
  return o;
}

// Tunes a placed copy of any walking kind through the shared base class. A property the map object
// lacks leaves the template's value in place, and a copy with no enemyBase is left alone.
void walkerProperties(SceneObject& copy, const tiled::Properties& p) {
  auto* e = copy.getComponent<enemyBase>();
  if (!e) return;
  if (const auto* v = p.find("slowSpeed")) e->speed.x = float(v->asFloat());
  if (const auto* v = p.find("topSpeed")) e->speed.y = float(v->asFloat());
  if (const auto* v = p.find("facingRight")) e->Flip(v->asBool());
  if (auto* h = copy.getComponent<humanBase>())
    if (const auto* v = p.find("meters")) h->meters = int(v->asInt());
}

}  // namespace

creatureTemplates addCreatureTemplates(Scene& scene, SceneObject& holder) {
  creatureTemplates t;
  t.walker = &walkingCreature<simpleEnemy>(scene, holder, "walker", "walker.png", 0.75f);
  t.roller = &walkingCreature<rollingEnemy>(scene, holder, "roller", "roller.png", 0.8f);
  // 360 degrees / 60 per unit travelled = 6 units.
  if (auto* r = t.roller->getComponent<rollingEnemy>()) r->rotationSpeed = 60;  // a turn per 6 units
  t.human = &humanTemplate(scene, holder);
  t.spawner = &spawnerTemplate(scene, holder, *t.walker);
  t.sandBird = &sandBirdTemplate(scene, holder);
  return t;
}

// A class is registered only if its template exists, so a partly filled struct is accepted. The
// functions capture nothing and find their component on the copy, so a map object's properties
// never change the template.
void addCreatureClasses(tiled::TemplateRegistry& registry, const creatureTemplates& t) {
  if (t.walker) registry.add("walker", *t.walker, walkerProperties);
  if (t.roller) registry.add("roller", *t.roller, walkerProperties);
  if (t.human) registry.add("human", *t.human, walkerProperties);
  if (t.spawner)
    registry.add("spawner", *t.spawner, [](SceneObject& copy, const tiled::Properties& p) {
      auto* s = copy.getComponent<enemyOrigin>();
      if (!s) return;
      if (const auto* v = p.find("amount")) s->amount = int(v->asInt());
      if (const auto* v = p.find("spawnRadius")) s->spawnRadius = float(v->asFloat());
    });
  if (t.sandBird)
    registry.add("sandBird", *t.sandBird, [](SceneObject& copy, const tiled::Properties& p) {
      auto* b = copy.getComponent<sandBirdController>();
      if (!b) return;
      // The bounds are offsets from the bird's place, so left is normally negative. left and right
      // are stored as given, without being put in order.
      if (const auto* v = p.find("left")) b->bounds.x = float(v->asFloat());
      if (const auto* v = p.find("right")) b->bounds.y = float(v->asFloat());
      if (const auto* v = p.find("speed")) b->speed = float(v->asFloat());
    });
}

// The object is live as soon as its parents are, with no copying step. parent may be null, and
// position is then in world space.
SceneObject& addMenuWalker(Scene& scene, SceneObject* parent, Vec3 position) {
  SceneObject& o = scene.createObject("menu walker", parent);
  o.transform().setLocalPosition(position);
  auto& body = o.addComponent<Rigidbody2D>();
  body.setGravityScale(4);
  body.setFreezeRotation(true);
  o.addComponent<CircleCollider2D>().setRadius(playerShape::kBodyRadius);
  auto tex = Texture::load(assets::path("images/player/player.png"));
  if (tex) tex->filter = FilterMode::Point;
  SceneObject& spriteObj = scene.createObject("Sprite", &o);
  auto& sr = spriteObj.addComponent<SpriteRenderer>();
  auto& anim = o.addComponent<PlayerAnimator>();
  anim.standalone = true;
  anim.renderer = Ref<SpriteRenderer>(sr);
  for (int i = 0; i < lookRules::kSpriteCount; ++i) {
    Sprite s;
    s.texture = tex;
    s.rect = Rect{float(i * 32), 0, 32, 32};
    s.pixelsPerUnit = playerShape::kPixelsPerUnit;
    anim.sprites.push_back(s);
  }
  // front() needs at least one sprite, so this must follow the loop and kSpriteCount must not be
  // zero.
  sr.sprite = anim.sprites.front();
  auto& w = o.addComponent<mainMenuEnemy>();
  senses(w, 0.5f, 0.75f);
  w.speed = {1, 5};
  w.animator = Ref<PlayerAnimator>(anim);
  w.rigidbody = Ref<Rigidbody2D>(body);
  // Force over one 0.02 s step: 400 x 0.02 / 1 = a hop of 8 units/s.
  w.clickForce = 400;
  return o;
}

}  // namespace spire

#include "scenes/item_parts.h"

#include <memory>

#include "effects/sine_bounce.h"
#include "generation/level_generator.h"
#include "generation/treasure_generator.h"
#include "platform/core/asset_paths.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "player/player_movement.h"
#include "player/player_powerups.h"
#include "player/powerup_item.h"
#include "scenes/player_template.h"
#include "scenes/project_settings.h"
#include "scenes/tower_view.h"

namespace spire {

namespace {

using item = PlayerPowerups::itemType;

std::shared_ptr<Texture> itemSheet() {
  static std::shared_ptr<Texture> sheet = [] {  // process-wide: a loaded picture, the same in every world
    auto t = Texture::load(assets::path("images/items.png"));
    if (t) t->filter = FilterMode::Point;
    return t;
  }();
  return sheet;
}

Sprite itemSprite(int index) {
  Sprite s;
  s.texture = itemSheet();
  s.rect = Rect{float(index * 16), 0, 16, 16};
  s.pivot = {0.5f, 0.5f};
  s.pixelsPerUnit = playerShape::kPixelsPerUnit;
  return s;
}

SceneObject& templatesHolder(Scene& scene, const char* name) {
  SceneObject& holder = scene.createObject(name);
  holder.setActive(false);  // only copies are ever live
  return holder;
}

// An item standing on a big-treasure spot: a trigger, and its sprite bobbing just above the spot.
SceneObject& itemTemplate(Scene& scene, SceneObject& holder, const char* name, item type, int sprite, float respawn) {
  SceneObject& o = scene.createObject(name, &holder);
  // The art is 16 px at the tiles' density (1.28 units); the trigger reaches a little past it, so
  // items are easy to take.
  auto& trigger = o.addComponent<CircleCollider2D>();
  trigger.setIsTrigger(true);
  trigger.setRadius(0.9f);
  trigger.setOffset({0, 0.9f});
  auto& p = o.addComponent<powerupItem>();
  p.type = type;
  p.respawnTimer = respawn;
  SceneObject& art = scene.createObject("sprite", &o);
  art.transform().setLocalPosition({0, 0.9f, 0});
  auto& sr = art.addComponent<SpriteRenderer>();
  sr.sprite = itemSprite(sprite);
  sr.sharedMaterial = towerPickupMaterial();
  sr.sortingOrder = 20;
  auto& bob = art.addComponent<sineBounce>();
  bob.amplitude = 0.15f;  // two art pixels
  bob.frequency = 3;
  return o;
}

// Spikes standing on a spot: solid, on the harmful layer, so running into them costs a heart and
// bounces the player away.
SceneObject& spikesTemplate(Scene& scene, SceneObject& holder) {
  SceneObject& o = scene.createObject("spikes", &holder);
  o.setLayer(gameLayers::kHazard);
  // The spikes' art is 16 x 10 px standing on its bottom row (1.28 x 0.8 units); the box is a
  // little inside it, so a touch that looks like a miss is one.
  auto& box = o.addComponent<BoxCollider2D>();
  box.setSize({1.1f, 0.6f});
  box.setOffset({0, 0.3f});
  SceneObject& art = scene.createObject("sprite", &o);
  auto& sr = art.addComponent<SpriteRenderer>();
  sr.sprite = itemSprite(4);
  sr.sprite.pivot = {0.5f, 1.0f / 16};  // the art's base row sits on the floor
  sr.sharedMaterial = towerPickupMaterial();
  sr.sortingOrder = 19;
  return o;
}

}  // namespace

PlayerPowerups& addPlayerPowerups(Scene& scene, SceneObject& player) {
  auto& p = player.addComponent<PlayerPowerups>();
  p.speedTime = 5;
  p.uppedSpeed = 75;      // above the fastest speed mode's 70
  p.invincibleTime = 1.6f;  // four blinks
  SceneObject& holder = templatesHolder(scene, "Follower Templates");
  SceneObject& follower = scene.createObject("follower", &holder);
  SceneObject& art = scene.createObject("sprite", &follower);
  auto& sr = art.addComponent<SpriteRenderer>();
  sr.sortingOrder = 21;
  art.transform().setLocalScale({0.8f, 0.8f, 1});
  p.followerTemplate = Ref<SceneObject>(&follower);
  if (auto* move = player.getComponent<PlayerMovement>()) move->powerups = Ref<PlayerPowerups>(&p);
  return p;
}

void addTowerItems(Scene& scene, levelGenerator& gen) {
  treasureGenerator* treasure = gen.treasure.get();
  if (!treasure) return;
  SceneObject& holder = templatesHolder(scene, "Item Templates");
  // Rows without the kind before it may appear, and after which it surely does. Hearts and speed
  // help most, so they come more often than the carried tokens.
  struct Kind {
    const char* name;
    item type;
    int sprite;
    Vec2 every;
  } kinds[] = {{"heart", item::HEALTH, 2, {14, 30}},
               {"speed boot", item::SPEED, 3, {10, 24}},
               {"feather", item::AIRJUMP, 1, {8, 20}},
               {"key", item::KEY, 0, {20, 40}}};
  for (const Kind& k : kinds)
    treasure->bigTreasures.push_back({Ref<SceneObject>(itemTemplate(scene, holder, k.name, k.type, k.sprite, 0)), k.every, 0});
  // Spikes are the commonest thing on a spot after the first floor: the climb should cost hearts.
  treasure->bigTreasures.push_back({Ref<SceneObject>(spikesTemplate(scene, holder)), {4, 10}, 0});
}

}  // namespace spire

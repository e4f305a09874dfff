/*
 * Builds one long hall and sets copies of the mechanism templates along it, so that a player
 * running right meets them in turn. The templates are made first, under a switched-off holder;
 * block lays the solid stonework, place copies a template into the hall, and a few copies are then
 * adjusted, as when the powered door is tied to the treadmill before it. The camera follows
 * whatever object carries the Player tag, looked up anew each frame. The floor's top is y = 0, and
 * its gaps are cut to fit the pieces placed in them.
 */
#include "scenes/mechanism_demo.h"

#include <algorithm>
#include <memory>

#include "hazards/powered_door.h"
#include "hazards/quick_checkpoint.h"
#include "hazards/tread_mill.h"
#include "platform/core/asset_paths.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/collider2d.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "player/player_powerups.h"
#include "player/powerup_item.h"
#include "scenes/audio_parts.h"
#include "scenes/item_parts.h"
#include "scenes/mechanism_parts.h"
#include "scenes/player_template.h"
#include "scenes/scene_parts.h"

namespace spire {

namespace {

const Rgba kStone(0.42f, 0.36f, 0.3f, 1), kStoneDark(0.3f, 0.26f, 0.24f, 1);

// Keeps the camera a little ahead of and above the player, so the next mechanism is in view.
class hallCamera : public Behaviour<hallCamera> {
 public:
  Vec2 lead{5, 4};
  void lateUpdate(float) override {
    SceneObject* p = world().findWithTag("Player");
    if (!p) return;
    const Vec3 at = p->transform().position();
    const float z = transform().position().z;
    // The height never drops below 6: a player at y = 0.8 gives 4.8, which is raised to 6, while
    // one standing at 10 gives 14. The camera's own z is kept, so only the view slides.
    transform().setPosition({at.x + lead.x, std::max(at.y + lead.y, 6.0f), z});
  }
};

void block(Scene& scene, const char* name, float x0, float y0, float x1, float y1, Rgba color = kStone) {
  SceneObject& o = scene.createObject(name);
  o.transform().setPosition({(x0 + x1) / 2, (y0 + y1) / 2, 0.1f});
  o.addComponent<BoxCollider2D>().setSize({x1 - x0, y1 - y0});
  auto& sr = o.addComponent<SpriteRenderer>();
  sr.sprite = Sprite::fromTexture(Texture::white(), 1);
  sr.drawMode = SpriteDrawMode::Tiled;
  sr.size = {x1 - x0, y1 - y0};
  sr.color = color;
}

SceneObject& place(Scene& scene, const Ref<SceneObject>& tmpl, Vec3 at) {
  // The template must still exist, as its reference is not checked here. The copy is turned on
  // itself, whatever state it was copied in.
  SceneObject& o = scene.world().instantiate(*tmpl.get(), at, Quat::identity());
  o.setActive(true);
  return o;
}

// A key lying on the floor, as the tower's items are.
void key(Scene& scene, Vec3 at) {
  SceneObject& k = scene.createObject("key");
  k.transform().setPosition(at);
  auto& trigger = k.addComponent<CircleCollider2D>();
  trigger.setIsTrigger(true);
  trigger.setRadius(1.5f);
  // The offset equals the radius, so the circle just touches the floor at the key's position.
  trigger.setOffset({0, 1.5f});
  k.addComponent<powerupItem>().type = PlayerPowerups::itemType::KEY;
  SceneObject& art = scene.createObject("sprite", &k);
  art.transform().setLocalPosition({0, 1.5f, 0});
  auto& sr = art.addComponent<SpriteRenderer>();
  auto sheet = Texture::load(assets::path("images/items.png"));
  if (sheet) sheet->filter = FilterMode::Point;
  sr.sprite.texture = sheet;
  sr.sprite.rect = {0, 0, 16, 16};
  sr.sprite.pixelsPerUnit = 12.5f;
  sr.sortingOrder = 20;
}

}  // namespace

void registerMechanismDemoScene(SceneRegistry& registry) {
  registry.add("mechanismDemo", [](Scene& scene) {
    Camera& camera = addMainCamera(scene, 14, Rgba(0.42f, 0.62f, 0.78f, 1));
    camera.object().addComponent<hallCamera>();
    addAudioManager(scene, sceneMusic::none);
    SceneObject& holder = scene.createObject("Templates");
    // Switched off before the templates go in, so the originals neither show nor run in the hall.
    holder.setActive(false);
    mechanismTemplates t = addMechanismTemplates(scene, holder);

    // The hall: floor, pits for the bridge and the belts, a ceiling for the crusher, end walls.
    block(scene, "floor", -20, -4, 22, 0);
    // The gap from 22 to 27.12 is 5.12 wide, room for two crumbling blocks of 2.56 centred at
    // 23.28 and 25.84. Placed at y = -1.28, their tops are level with the floor.
    block(scene, "floor", 27.12f, -4, 52, 0);
    block(scene, "pit", 52, -4, 59.68f, -0.64f, kStoneDark);
    block(scene, "floor", 59.68f, -4, 72, 0);
    block(scene, "pit", 72, -4, 79.68f, -0.64f, kStoneDark);
    block(scene, "floor", 79.68f, -4, 200, 0);
    block(scene, "ceiling", 30, 12, 46, 14, kStoneDark);
    block(scene, "wall", -22, -4, -20, 30);
    block(scene, "wall", 200, -4, 202, 30);
    block(scene, "shelf", 150, 9, 170, 10);

    place(scene, t.torch, {10, 0, 0});
    place(scene, t.crumbleBlock, {23.28f, -1.28f, 0});
    place(scene, t.crumbleBlock, {25.84f, -1.28f, 0});
    // The block is 2.56 high, so its top at 11.98 sits just under the ceiling at 12.
    place(scene, t.crusher, {38, 10.7f, 0});
    SceneObject& mill = place(scene, t.treadMill, {55.84f, -0.64f, 0});
    SceneObject& door = place(scene, t.poweredDoor, {64, 0, 0});
    door.getComponent<poweredDoor>()->conveyor = Ref<treadMill>(mill.getComponent<treadMill>());
    place(scene, t.conveyorBelt, {75.84f, -0.64f, 0});
    key(scene, {88, 0, 0});
    place(scene, t.keyDoor, {100, 0, 0});
    place(scene, t.pinballBumper, {112, 1.2f, 0});
    SceneObject& cannon = place(scene, t.bellCannon, {128, 2.2f, 0});
    cannon.transform().setEulerAngles({0, 0, 35});
    SceneObject& cp = place(scene, t.quickCheckpoint, {145, 0, 0});
    // Counted from the checkpoint's own place at 145, this is 157, 10: on top of the shelf.
    cp.getComponent<quickCheckpoint>()->checkpoint = {12, 10, 0};
    place(scene, t.lampSwitch, {180, 0, 0});
    place(scene, t.torch, {190, 0, 0});

    SceneObject& player = addPlayer(scene, {0, 0.8f, 0});
    addPlayerPowerups(scene, player);
  });
}

}  // namespace spire

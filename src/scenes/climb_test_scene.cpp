#include "scenes/climb_test_scene.h"

#include "core/circle_wipe.h"
#include "core/game_manager.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"

namespace spire {

namespace {

// Lifts its object at a steady speed and keeps the camera rig level with it, standing in for
// a climbing player and the camera that follows one.
class scriptedClimb : public Behaviour<scriptedClimb> {
 public:
  float speed = 30;  // units per second
  Ref<SceneObject> rig;

  void update(float dt) override {
    // A finished level holds the player where it ended.
    if (gameManager* g = gameManager::self.get(); g && g->levelHasEnded) return;
    Vec3 p = transform().position();
    p.y += speed * dt;
    transform().setPosition(p);
    if (SceneObject* r = rig.get()) {
      Vec3 c = r->transform().position();
      r->transform().setPosition({c.x, p.y, c.z});
    }
  }
};

void block(Scene& scene, const char* name, Vec3 pos, Vec2 size, Rgba color) {
  SceneObject& o = scene.createObject(name);
  o.transform().setLocalPosition(pos);
  o.transform().setLocalScale({size.x, size.y, 1});
  SpriteRenderer& sr = o.addComponent<SpriteRenderer>();
  sr.sprite = Sprite::fromTexture(Texture::white(), 1);
  sr.color = color;
}

}  // namespace

void registerClimbTestScene(SceneRegistry& registry) {
  registry.add("climbTest", [](Scene& scene) {
    // The rig carries the camera (with the wipe) and the level rules, as in every level.
    SceneObject& rig = scene.createObject("Camera Rig");
    rig.setTag("MainCamera");
    rig.transform().setLocalPosition({0, 0, -10});
    Camera& camera = rig.addComponent<Camera>();
    camera.orthographicSize = 8;
    camera.backgroundColor = Rgba(0.16f, 0.2f, 0.32f, 1);
    camera.addPostEffect<circleWipe>();
    gameManager& rules = rig.addComponent<gameManager>();
    // The player starts at 0, so the start height is 20 and 57 units remain: a level height of 50.
    rules.topHeight = 77;

    // Shaft walls: alternating bands of stone so the climb reads as movement.
    for (int i = 0; i < 24; ++i) {
      float y = -10.0f + i * 5.0f;
      Rgba stone = i % 2 ? Rgba(0.42f, 0.36f, 0.3f, 1) : Rgba(0.5f, 0.43f, 0.35f, 1);
      block(scene, "Wall Left", {-4, y, 0}, {2, 5}, stone);
      block(scene, "Wall Right", {4, y, 0}, {2, 5}, stone);
      if (i % 3 == 1) block(scene, "Ledge", {i % 2 ? -2.2f : 2.2f, y, 0}, {2.4f, 0.5f}, Rgba(0.62f, 0.55f, 0.42f, 1));
    }
    block(scene, "Goal", {0, 78, 0}, {6, 0.6f}, Rgba(0.95f, 0.8f, 0.3f, 1));

    SceneObject& player = scene.createObject("Player");
    player.setTag("Player");
    player.transform().setLocalScale({0.9f, 1.2f, 1});
    SpriteRenderer& body = player.addComponent<SpriteRenderer>();
    body.sprite = Sprite::fromTexture(Texture::white(), 1);
    body.color = Rgba(0.95f, 0.45f, 0.3f, 1);
    player.addComponent<scriptedClimb>().rig = Ref<SceneObject>(rig);
  });
}

}  // namespace spire

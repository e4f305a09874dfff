#include "scenes/boot_scene.h"

#include "core/init_scene.h"
#include "effects/pulsating_sprite.h"
#include "platform/core/asset_paths.h"
#include "platform/core/scene_object.h"
#include "scenes/audio_parts.h"
#include "scenes/scene_parts.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"

namespace spire {

void registerBootScene(SceneRegistry& registry) {
  registry.add("boot", [](Scene& scene) {
    addMainCamera(scene, 5, Rgba(0.07f, 0.06f, 0.09f, 1));

    SceneObject& logo = scene.createObject("Logo");
    SpriteRenderer& sr = logo.addComponent<SpriteRenderer>();
    sr.sprite = Sprite::fromTexture(Texture::load(assets::path("images/logo.png")), 64);
    pulsatingSprite& pulse = logo.addComponent<pulsatingSprite>();
    pulse.spriteRenderer = Ref<SpriteRenderer>(sr);
    // A slow pulse: the logo starts fully visible and has faded out just after the first second
    // (sin(1.25 t) passes 0.99 at t = 1.14 s), so the boot moves on then.
    pulse.speed = 1.25f;

    // No music over the logo; as the first manager of the run it brings the saved volumes in.
    addAudioManager(scene, sceneMusic::none);

    SceneObject& init = scene.createObject("Init");
    init.addComponent<initScene>().pulsatingSprite = Ref<pulsatingSprite>(pulse);
  });
}

}  // namespace spire

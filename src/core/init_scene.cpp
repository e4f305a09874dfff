#include "core/init_scene.h"

#include "core/save_game_manager.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/storage/cloud_saves.h"

namespace spire {

void initScene::onCreate() {
  // Cloud answers are delivered by the frame loop; the boot is the first thing that asks.
  world().getOrAddSystem<CloudSavesPump>();
  saveGameManager::readSave();
  RenderSystem::globals().setColor("_transitionColor", Rgba(1, 1, 1, 1));
}

void initScene::update(float) {
  if (isLoading || world().time().time <= 1.0) return;
  float alpha = 0;
  // The logo's pulse lives with the effects, above the core: its sprite is read through its object.
  Component* pulse = pulsatingSprite.component();
  if (SpriteRenderer* sprite = pulse ? pulse->object().getComponent<SpriteRenderer>() : nullptr) {
    alpha = sprite->color.a;
  } else if (!warnedNoLogo_) {
    // Without a logo there is nothing to wait for; the boot must still go on.
    debugLog::warning("initScene: no logo sprite to wait for");
    warnedNoLogo_ = true;
  }
  if (alpha < 0.01f) load();
}

void initScene::load() {
  isLoading = true;
  world().loadScene(saveGameManager::hasFlag(storyFlags::finishedIntro) ? "mainMenu" : "introduction");
}

}  // namespace spire

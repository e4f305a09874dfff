#include "hazards/crumble_block.h"

#include <algorithm>

#include "core/sound_cues.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/collider2d.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"

namespace spire {

void crumbleBlock::onContactBegin(const Collision2D& contact) {
  if (crumbling || gone() || !contact.object().compareTag("Player")) return;
  crumbling = true;
  timer = crumbleTime;
  if (auto* p = blockParticles.get()) p->play();
  if (auto* b = block.get()) blockOffset = b->transform().localPosition().y;
  soundCues::playSound(world(), "crumble block");
}

void crumbleBlock::update(float dt) {
  auto* particles = blockParticles.get();
  if (gone() && (!particles || !particles->isAlive())) {
    world().destroy(object());
    return;
  }
  if (!crumbling) return;
  timer -= dt;
  const float f = crumbleTime > 0 ? std::max(timer / crumbleTime, 0.0f) : 0.0f;
  if (auto* b = block.get()) {
    Vec3 s = b->transform().localScale();
    Vec3 p = b->transform().localPosition();
    b->transform().setLocalScale({s.x, f, s.z});
    b->transform().setLocalPosition({p.x, f * blockOffset, p.z});
    if (particles) particles->transform().setLocalPosition({p.x, f * blockOffset, p.z});
  }
  if (timer < 0) crumbleAway();
}

void crumbleBlock::crumbleAway() {
  crumbling = false;
  auto* particles = blockParticles.get();
  if (particles) particles->looping = false;
  if (auto* s = sprite.get()) s->object().setActive(false);
  if (auto* b = block.get()) b->setActive(false);
  if (auto* box = object().getComponent<BoxCollider2D>()) box->setEnabled(false);
  if (particles) {
    if (SceneObject* leftover = particles->object().child(0)) leftover->setActive(true);
    particles->play();
  }
}

}  // namespace spire

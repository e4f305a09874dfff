#pragma once
// A climbing bot for tests and benchmarks: it plays the level with the player's two inputs only,
// through the control port, the way a player with no map would. It runs on, jumps now and then
// with a random crouch (a longer crouch jumps higher and steeper), jumps up any wall it runs
// into and wall-jumps off it, and when it has gained no height for a while it charges a super
// jump or turns round. Its own generator keeps the game's shared one untouched, so a seed still
// gives the same tower with or without the bot.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/core/random.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/physics/layers.h"
#include "platform/physics/queries.h"
#include "platform/physics/rigidbody2d.h"
#include "player/player_movement.h"
#include "scenes/control_port.h"

namespace spire {

struct botView {
  float y = 0, vx = 0, vy = 0;
  bool grounded = false, perched = false, facingRight = true;
  // A ledge ahead and above that a full jump reaches, with room to stand on it (what a player
  // sees on the screen).
  bool ledgeAhead = false;
};

// Looks for a floor to stand on ahead of and above the feet: a solid point with two clear points
// above it, 1.5 to 6.5 units up (a held jump rises about 6.7) and 1 to 5 units ahead.
inline bool ledgeAheadOf(World& world, const SceneObject& player, const PlayerMovement& m, Vec2 feet) {
  QueryFilter solid{m.m_WhatIsGround, QueryFilter::Triggers::Ignore, &player};
  auto at = [&](float x, float y) { return physics2D::overlapPoint(world, {x, y}, solid) != nullptr; };
  const float dir = m.facingRight ? 1.0f : -1.0f;
  for (float dy = 1.5f; dy <= 6.5f; dy += 0.32f) {  // finer than a thin ledge (0.64)
    if (at(feet.x, feet.y + dy + 1.0f)) return false;  // a ceiling over the head stops the jump
    for (float dx = 1.0f; dx <= 5.0f; dx += 1.0f) {
      float x = feet.x + dir * dx, y = feet.y + dy;
      if (at(x, y) && !at(x, y + 1.0f) && !at(x, y + 2.0f)) return true;
    }
  }
  return false;
}

// The player as the bot sees it, or nothing when the scene has none.
inline std::optional<botView> viewPlayer(World& world) {
  SceneObject* o = world.findWithTag("Player");
  PlayerMovement* m = o ? o->getComponent<PlayerMovement>() : nullptr;
  if (!m) return std::nullopt;
  botView v;
  v.y = o->transform().position().y;
  if (auto* body = m->m_Body2D.get()) {
    v.vx = body->velocity().x;
    v.vy = body->velocity().y;
  }
  v.grounded = m->isGrounded;
  v.perched = m->wallPerched;
  v.facingRight = m->facingRight;
  if (v.grounded) {
    Vec3 p = o->transform().position();
    v.ledgeAhead = ledgeAheadOf(world, *o, *m, {p.x, p.y - 0.75f});
  }
  return v;
}

class climbBot {
 public:
  explicit climbBot(int32_t seed) : random_(seed) {}

  // The port commands for this frame (press and release only; the caller steps).
  std::vector<std::string> decide(const botView& v) {
    std::vector<std::string> out;
    if (v.y > bestY_ + 1) {
      bestY_ = v.y;
      sinceProgress_ = 0;
    } else {
      ++sinceProgress_;
    }
    if (!held_.empty()) {
      // Inputs are let go one at a time, the last pressed first: a super jump goes off when
      // the first of its two inputs is released.
      if (--hold_ <= 0) {
        out.push_back("release " + held_.back());
        held_.pop_back();
        hold_ = releaseGap;
      }
      return out;
    }
    const std::string ahead = v.facingRight ? "right" : "left";
    const std::string behind = v.facingRight ? "left" : "right";
    if (v.perched) {
      // Pressing away from the wall turns the player there, and a turn on a wall is a wall jump;
      // it lifts most once the rise that brought the player there is spent.
      if (v.vy < 0 && ++perchFrames_ >= perchWait) press(out, {behind}, 2);
      return out;
    }
    perchFrames_ = 0;
    if (!v.grounded) return out;
    stuckFrames_ = std::abs(v.vx) < 1 ? stuckFrames_ + 1 : 0;
    if (sinceProgress_ > giveUpFrames) {
      sinceProgress_ = 0;
      // Both inputs held past the charge time make a super jump; otherwise try the other way.
      if (random_.value() < superShare) press(out, {ahead, behind}, 40);
      else press(out, {behind}, 2);
    } else if (v.ledgeAhead && random_.value() < ledgeChance) {
      press(out, {ahead}, maxCrouch);  // a full jump up onto it
    } else if (stuckFrames_ > 2) {
      stuckFrames_ = 0;
      press(out, {ahead}, wallCrouch);  // straight up the wall in front, to perch on it
    } else if (random_.value() < jumpChance) {
      press(out, {ahead}, random_.rangeInt(minCrouch, maxCrouch));
    }
    return out;
  }

  // Whether an input is held (letting go now would jump).
  bool holding() const { return !held_.empty(); }

  // Tuning.
  int giveUpFrames = 400;   // frames without a new height before a super jump or a turn
  float jumpChance = 0.08f;  // chance per grounded frame of a jump
  float ledgeChance = 0.5f;  // chance per grounded frame of jumping for a ledge seen ahead
  int wallCrouch = 12;       // crouch frames of a jump up a wall in front
  int minCrouch = 2;         // shortest crouch of a random jump
  int maxCrouch = 22;        // longest crouch of a random jump (0.37 s: the hold is cancelled at 0.4 s)
  int perchWait = 1;         // falling frames on a wall before jumping off it
  float superShare = 0.2f;   // share of super jumps among the give-up moves
  int releaseGap = 10;       // frames between letting go of the two inputs of a super jump

 private:
  void press(std::vector<std::string>& out, std::vector<std::string> sides, int frames) {
    for (const std::string& side : sides) out.push_back("press " + side);
    held_ = std::move(sides);
    hold_ = frames;
  }

  Random random_;
  std::vector<std::string> held_;
  int hold_ = 0, perchFrames_ = 0, stuckFrames_ = 0, sinceProgress_ = 0;
  float bestY_ = -1e30f;
};

// Plays `frames` frames through the port with the bot; returns the greatest player height seen.
inline float playWithBot(World& world, ControlPort& port, climbBot& bot, int frames) {
  float best = -1e30f;
  for (int i = 0; i < frames; ++i) {
    if (auto v = viewPlayer(world)) {
      for (const std::string& c : bot.decide(*v)) port.handle(c);
      best = std::max(best, v->y);
    }
    port.handle("step 1");
    if (std::getenv("SPIRE_BOT_TRACE") && i % 120 == 0)
      if (SceneObject* o = world.findWithTag("Player"))
        std::fprintf(stderr, "TRACE %d %.1f %.1f\n", i, o->transform().position().x, o->transform().position().y);
  }
  return best;
}

}  // namespace spire

#pragma once
// The climbing bot's rehearsal room: a world of its own holding the game's player (the same
// template, controller and physics) and a copy of the solid shapes of the level around the real
// player. The bot copies the real player's state in, tries a sequence of presses and releases
// there, and reads where the player ends up, before making the moves in the game. Inputs go in as
// key events through an input system, as the control port gives them.
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/composite_collider2d.h"
#include "platform/physics/polygon_collider2d.h"
#include "platform/physics/layers.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/queries.h"
#include "platform/physics/rigidbody2d.h"
#include "player/player_animator.h"
#include "player/player_movement.h"
#include "scenes/player_template.h"
#include "scenes/project_settings.h"
#include "support/headless_world.h"

namespace spire {

// What the controller carries from frame to frame, and the world's clocks it was read at (the
// rehearsal takes the game's clocks over: the controller keeps its press times as floats, so the
// same times must read the same).
struct botPlayerState {
  Vec3 pos, scale;
  Vec2 vel;
  int currentSpeedMode = 0, repeatedWalljumps = 0;
  bool jump = false, crouch = false, wasCrouching = false, actionDown = false, cancelJump = false,
       isGrounded = false, wasGrounded = false, canFlip = false, superCharging = false, walljump = false,
       ballDrop = false, pauseBeforeInput = false, noMovement = false, facingRight = true, bouncing = false,
       superJump = false, gliding = false, wallPerched = false, pausedWalking = false, isFalling = false,
       wallCheck = false;
  float horizontalMove = 0, coyoteTimer = 0, wallPerchTime = 0, bounceTimer = 0, timeSinceFlip = 0,
        comboTimer = 0, bufferedJump = 0, kickTimer = 0, lastHeight = 0, lastStickPosition = 0;
  float jumpChargeTimer = 0, flipTime = 0, pressTimerLeft = 0, pressTimerRight = 0;
  Vec2 bounceDirection{1, 1}, runSpeed;
  Vec3 smoothVelocity;
  float jumpForce = 0, fallMultiplier = 0;
  PlayerMovement::wallDirs wallJumpOrigin = PlayerMovement::wallDirs::none;
  double frameTime = 0, fixedTime = 0, unscaledTime = 0;
  double accumulator = 0;  // the physics clock's lag behind the frame clock
};

// Hands every controller field and its copy in the state to fn(state field, controller field),
// so reading and writing the controller run through one list.
template <class S, class M, class Fn>
void eachControllerField(S& s, M& m, Fn&& fn) {
  fn(s.currentSpeedMode, m.currentSpeedMode), fn(s.repeatedWalljumps, m.repeatedWalljumps);
  fn(s.jump, m.jump), fn(s.crouch, m.crouch), fn(s.wasCrouching, m.m_wasCrouching), fn(s.actionDown, m.actionDown);
  fn(s.cancelJump, m.cancelJump), fn(s.isGrounded, m.isGrounded), fn(s.wasGrounded, m.wasGrounded);
  fn(s.canFlip, m.canFlip), fn(s.superCharging, m.superCharging), fn(s.walljump, m.walljump);
  fn(s.ballDrop, m.ballDrop), fn(s.pauseBeforeInput, m.pauseBeforeInput), fn(s.noMovement, m.noMovement);
  fn(s.facingRight, m.facingRight), fn(s.bouncing, m.bouncing), fn(s.superJump, m.superJump);
  fn(s.gliding, m.gliding), fn(s.wallPerched, m.wallPerched), fn(s.pausedWalking, m.pausedWalking);
  fn(s.isFalling, m.isFalling), fn(s.wallCheck, m.wallCheck), fn(s.horizontalMove, m.horizontalMove);
  fn(s.coyoteTimer, m.coyoteTimer), fn(s.wallPerchTime, m.wallPerchTime), fn(s.bounceTimer, m.bounceTimer);
  fn(s.timeSinceFlip, m.timeSinceFlip), fn(s.comboTimer, m.comboTimer), fn(s.bufferedJump, m.bufferedJump);
  fn(s.kickTimer, m.kickTimer), fn(s.lastHeight, m.lastHeight), fn(s.lastStickPosition, m.lastStickPosition);
  fn(s.jumpChargeTimer, m.jumpChargeTimer), fn(s.flipTime, m.flipTime);
  fn(s.pressTimerLeft, m.pressTimerLeft), fn(s.pressTimerRight, m.pressTimerRight);
  fn(s.bounceDirection, m.bounceDirection), fn(s.runSpeed, m.runSpeed), fn(s.smoothVelocity, m.m_Velocity);
  fn(s.jumpForce, m.m_JumpForce), fn(s.fallMultiplier, m.fallMultiplier), fn(s.wallJumpOrigin, m.wallJumpOrigin);
}

inline botPlayerState capturePlayer(const SceneObject& o, const PlayerMovement& m, const World& w) {
  botPlayerState s;
  s.pos = o.transform().position();
  s.scale = o.transform().localScale();
  if (auto* b = m.m_Body2D.get()) s.vel = b->velocity();
  eachControllerField(s, m, [](auto& mine, const auto& game) { mine = game; });
  s.frameTime = w.time().frameTime, s.fixedTime = w.time().fixedTime, s.unscaledTime = w.time().unscaledTime;
  s.accumulator = w.fixedAccumulator();
  return s;
}

inline void applyPlayer(const botPlayerState& s, SceneObject& o, PlayerMovement& m) {
  o.transform().setPosition(s.pos);
  o.transform().setLocalScale(s.scale);
  if (auto* b = m.m_Body2D.get()) {
    b->setPosition(s.pos.xy());
    b->setVelocity(s.vel);
  }
  eachControllerField(s, m, [](const auto& mine, auto& game) { game = mine; });
}

// One planned move: presses and releases at frame offsets from its start. The wall rule is the
// one the player uses on a wall: once falling on it, a press away (a wall jump), at most
// `wallJumps` times.
struct botInput {
  int frame;
  bool press, right;
};
struct botMove {
  std::vector<botInput> inputs;
  int wallJumps = 0;
  int length = 0;        // frames the inputs span (the move is over after them and a landing)
  bool afterAir = false;  // over only once the player has left the ground and landed again
};

// A harmful thing that moves (a creature, a crusher's edge), as the bot saw it: where it is, how
// fast it went over the last frame and how far it harms. Rehearsals take it on along a straight
// line, with room for error growing with the time ahead.
struct botMover {
  Vec2 pos, vel;
  float radius = 0.5f;
};

// Where a tried move ends: standing (or stuck) at `end`, with the highest point on the way.
struct botOutcome {
  Vec2 end;
  float top = -1e30f;
  bool landed = false;
  bool hurt = false;  // ran into something harmful (the game would bounce the player off)
  bool facingRight = true;
  int frames = 0;
  botPlayerState state;
};

class climbSim {
 public:
  climbSim() {
    applyProjectSettings();
    physics_ = &world_.getOrAddSystem<PhysicsWorld2D>();
    input_ = &addHeadlessInput(world_);
    scene_ = &world_.createScene("rehearsal");
    player_ = &addPlayer(*scene_, {0, 1000, 0});
    move_ = player_->getComponent<PlayerMovement>();
    // Only the controller and the body matter here: the sprite, trail and dust stay off.
    move_->Animator = {};
    for (const auto& c : player_->children())
      if (c->name() != "GroundCheck") c->setActive(false);
    if (auto* anim = player_->getComponent<PlayerAnimator>()) anim->setEnabled(false);
    // A press time of 0 means "not held": the clock must be well past the back-dating first.
    for (int i = 0; i < 90; ++i) world_.frame(kFrame);
  }

  static constexpr float kFrame = 1.0f / 60.0f;

  // Copies the solid, static shapes of the real level inside the box (world units) in, spikes and
  // the like (the harmful layer) too; the last copy goes.
  void copyLevel(World& real, Vec2 lo, Vec2 hi, LayerMask solid) {
    solid = solid | LayerMask::ofLayer(gameLayers::kHazard);
    // Copies of colliders still there, in the same place, are kept (their merged shapes took
    // work to make); the rest go.
    std::map<pieceKey, piece> kept;
    physics_->setGravity(physics2D::gravity(real));
    std::vector<Collider2D*> found(4096);
    QueryFilter f{solid, QueryFilter::Triggers::Ignore, nullptr};
    size_t n = physics2D::overlapBoxAll(real, (lo + hi) * 0.5f, hi - lo, 0, f, found);
    n = std::min(n, found.size());
    std::vector<std::vector<Vec2>> rings;
    auto add = [&](const Collider2D& c) {
      const Transform& t = c.transform();
      const Vec3 sx = t.transformVector({1, 0, 0}), sy = t.transformVector({0, 1, 0});
      const bool mirrored = sx.x * sy.y - sx.y * sy.x < 0;
      auto put = [&](std::vector<Vec2> pts) {
        std::vector<Vec2> ring;
        ring.reserve(pts.size());
        for (Vec2 p : pts) {
          Vec3 q = t.transformPoint({p.x + c.offset().x, p.y + c.offset().y, 0});
          ring.push_back({q.x, q.y});
        }
        if (mirrored) std::reverse(ring.begin(), ring.end());
        rings.push_back(std::move(ring));
      };
      if (auto* poly = dynamic_cast<const PolygonCollider2D*>(&c)) {
        for (int i = 0; i < poly->pathCount(); ++i) put(poly->path(i));
      } else if (auto* box = dynamic_cast<const BoxCollider2D*>(&c)) {
        const Vec2 h = box->size() * 0.5f;
        put({{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}});
      } else if (auto* circle = dynamic_cast<const CircleCollider2D*>(&c)) {
        std::vector<Vec2> pts;
        for (int i = 0; i < 8; ++i) {
          const float a = float(i) * 0.785398f;
          pts.push_back({circle->radius() * std::cos(a), circle->radius() * std::sin(a)});
        }
        put(pts);
      }
    };
    // One copy per collider, as the level has them: a tile's merged shape stays one shape, and
    // queries meet only the shapes near them.
    for (size_t i = 0; i < n; ++i) {
      const Collider2D* c = found[i];
      if (c->attachedRigidbody()) continue;  // moving things are left out
      const Bounds2D b = c->bounds();
      const pieceKey k{c, std::lround(b.center.x * 100), std::lround(b.center.y * 100), std::lround(b.extents.x * 100),
                       std::lround(b.extents.y * 100)};
      if (auto it = pieces_.find(k); it != pieces_.end()) {
        kept[k] = it->second;
        pieces_.erase(it);
        continue;
      }
      rings.clear();
      const auto* comp = dynamic_cast<const CompositeCollider2D*>(c);
      if (comp) {
        for (const Collider2D* s : comp->sources()) {
          if (!s->enabled()) continue;
          if (auto* p = dynamic_cast<const PolygonCollider2D*>(s); p && !p->usedByComposite()) continue;
          if (auto* b = dynamic_cast<const BoxCollider2D*>(s); b && !b->usedByComposite()) continue;
          add(*s);
        }
      } else {
        add(*c);
      }
      if (rings.empty()) continue;
      SceneObject& o = scene_->createObject("level");
      o.setLayer(std::clamp(c->layer(), 0, 31));
      auto& poly = o.addComponent<PolygonCollider2D>();
      poly.setUsedByComposite(comp != nullptr);
      poly.setPathCount(0);
      for (size_t r = 0; r < rings.size(); ++r) poly.setPath(int(r), std::move(rings[r]));
      if (comp) o.addComponent<CompositeCollider2D>();
      kept[k] = {&o, madePieces_++};
    }
    // The leftovers go in the order they were made, not in the map's (address) order: the order
    // of destroys decides which proxies the physics world hands out next, and so how the next
    // rehearsal's contacts are solved; by address it would follow the allocator.
    std::vector<piece> gone;
    for (auto& [key, p] : pieces_) gone.push_back(p);
    std::sort(gone.begin(), gone.end(), [](const piece& a, const piece& b) { return a.made < b.made; });
    for (const piece& p : gone) world_.destroyImmediate(*p.obj);
    pieces_ = std::move(kept);
  }

  // Plays the move from the state; stops once the inputs are over and the player has stood for a
  // few frames, or after `maxFrames`.
  botOutcome play(const botPlayerState& from, const botMove& mv, int maxFrames = 180, std::vector<botPlayerState>* path = nullptr) {
    // The held-input marks the rehearsal's player sets are its own world's (playerSession).
    start(from);
    botOutcome out;
    int stood = 0, wallJumps = 0, perch = 0;
    bool aired = false;
    for (int f = 0; f < maxFrames; ++f) {
      for (const botInput& in : mv.inputs)
        if (in.frame == f) key(in.right, in.press);
      if (releaseAt_ == f) {
        key(releaseRight_, false);
        releaseAt_ = -1;
      }
      if (move_->wallPerched && wallJumps < mv.wallJumps && releaseAt_ < 0) {
        if (auto* b = move_->m_Body2D.get(); b && b->velocity().y < 0 && ++perch >= 1) {
          perch = 0;
          ++wallJumps;
          releaseRight_ = !move_->facingRight;
          key(releaseRight_, true);
          releaseAt_ = f + 2;
        }
      }
      world_.frame(kFrame);
      const Vec3 p = player_->transform().position();
      if (path) path->push_back(capturePlayer(*player_, *move_, world_));

      out.top = std::max(out.top, p.y);
      out.frames = f + 1;
      if (physics2D::overlapCircle(world_, p.xy() + Vec2{0, playerShape::kBodyCentreY}, playerShape::kBodyRadius + 0.05f, hazard_) ||
          nearMover(p.xy() + Vec2{0, playerShape::kBodyCentreY}, float(moverClock + f + 1) / 60.0f)) {
        out.hurt = true;
        break;
      }
      const bool grounded = move_->isGrounded;
      aired = aired || !grounded;
      stood = grounded && f >= mv.length && releaseAt_ < 0 && (aired || !mv.afterAir) ? stood + 1 : 0;
      if (stood >= 3) {
        out.landed = true;
        break;
      }
      if (p.y < from.pos.y - 30) break;  // fell far: no use
    }
    if (releaseAt_ >= 0) {
      key(releaseRight_, false);
      releaseAt_ = -1;
    }
    const Vec3 p = player_->transform().position();
    out.end = p.xy();
    out.facingRight = move_->facingRight;
    out.state = capturePlayer(*player_, *move_, world_);
    // Anything still held is let go for the next try.
    releaseAll();
    return out;
  }

  World& world() { return world_; }
  PlayerMovement& movement() { return *move_; }

  // The moving harms around the real player, and the frames from when they were seen to the
  // start of the next rehearsal.
  std::vector<botMover> movers;
  int moverClock = 0;
  float moverSpread = 0.6f;  // units a second the guess widens by
  // Whether the body at `at`, `t` seconds after the movers were seen, is within reach of one:
  // a straight-line guess, widening by `moverSpread` (walkers turn at walls and drops);
  // past 3 s the guess is worth nothing and the move is judged again before it is made.
  bool nearMover(Vec2 at, float t) const {
    if (t > 3) return false;
    for (const botMover& m : movers) {
      const Vec2 q = m.pos + m.vel * t;
      const float reach = playerShape::kBodyRadius + m.radius + 0.35f + moverSpread * t;
      const Vec2 d = at - q;
      if (d.x * d.x + d.y * d.y < reach * reach) return true;
    }
    return false;
  }

  // The rehearsal's own player put at `pos` (its body position), still, facing the given way, on
  // the rehearsal's clocks: a start for moves in a level made for it (the traversal proof).
  botPlayerState standingAt(Vec2 pos, bool right) {
    botPlayerState s = capturePlayer(*player_, *move_, world_);
    s.pos = {pos.x, pos.y, s.pos.z};
    s.vel = {0, 0};
    s.facingRight = right;
    s.scale.x = std::abs(s.scale.x) * (right ? 1.0f : -1.0f);
    return s;
  }

 private:
  void start(const botPlayerState& from) {
    releaseAll();
    // One step standing there first, so the contacts with the floor are as settled as the game's
    // (a fresh contact pushes the body up by a hair, which reads as leaving the ground).
    applyPlayer(from, *player_, *move_);
    world_.frame(world_.time().fixedDeltaTime);
    // The clocks are the game's, and so is the physics clock's lag, so the steps fall on the
    // same frames.
    world_.setFixedAccumulator(from.accumulator);
    Time& t = world_.time();
    t.frameTime = t.time = from.frameTime;
    t.fixedTime = from.fixedTime;
    t.unscaledTime = t.realtimeSinceStartup = from.unscaledTime;
    applyPlayer(from, *player_, *move_);
    world_.frame(0);  // hands the placed transform to the body before the first step
    releaseAt_ = -1;
  }
  void releaseAll() {
    for (bool right : {false, true}) {
      if (held_[right]) key(right, false);
    }
    world_.frame(0);  // the key events are read, the player does not move
    move_->pressTimerLeft = move_->pressTimerRight = 0;
    move_->crouch = false;
  }
  void key(bool right, bool down) {
    const ButtonDef* def = input_->bindings().button(right ? "Press Right" : "Press Left");
    if (!def) return;
    for (const ButtonBinding& b : def->bindings) {
      if (b.kind != ButtonBinding::Kind::Key) continue;
      input_->inject({RawInput::Kind::Key, 0, b.code, down, 0, 0});
      held_[right] = down;
      return;
    }
  }

  World world_;
  PhysicsWorld2D* physics_ = nullptr;
  InputSystem* input_ = nullptr;
  Scene* scene_ = nullptr;
  SceneObject* player_ = nullptr;
  PlayerMovement* move_ = nullptr;
  using pieceKey = std::tuple<const Collider2D*, long, long, long, long>;
  struct piece {
    SceneObject* obj = nullptr;
    uint64_t made = 0;  // the order it was made in
  };
  std::map<pieceKey, piece> pieces_;
  uint64_t madePieces_ = 0;
  bool held_[2] = {false, false};
  QueryFilter hazard_{LayerMask::ofLayer(gameLayers::kHazard), QueryFilter::Triggers::Ignore, nullptr};
  int releaseAt_ = -1;
  bool releaseRight_ = false;
};

}  // namespace spire

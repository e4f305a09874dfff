#pragma once
// A climbing bot for tests and benchmarks: it plays the level with the player's two inputs only,
// through the control port. It reads the level the way a designer would check it: the planned
// cells and their openings from the generator, the colliders through point queries. It finds the
// nearest top gap that really goes through, in its cell or along the row through side openings,
// goes there (dropping to a way through a wall when needed), climbs the cell's ledges along a
// searched route of held jumps and drops, and from the ledge under the gap makes a held jump into
// the hole and wall-jumps off its side onto the floor above. Where it has no route it plays as a
// player with no map would: runs on, jumps now and then with a random crouch, jumps for a ledge it
// sees ahead, jumps up walls and wall-jumps off them, and after a while without new height
// charges a super jump or turns round. Its own generator keeps the game's shared one untouched,
// so a seed still gives the same tower with or without the bot.
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <string>
#include <vector>

#include "generation/level_generator.h"
#include "platform/core/random.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/physics/layers.h"
#include "platform/physics/queries.h"
#include "platform/physics/rigidbody2d.h"
#include "player/player_movement.h"
#include "scenes/control_port.h"
#include "support/climb_planner.h"

namespace spire {

struct botView {
  float y = 0, vx = 0, vy = 0;
  bool grounded = false, perched = false, facingRight = true;
  // A ledge ahead and above that a full jump reaches, with room to stand on it (what a player
  // sees on the screen).
  bool ledgeAhead = false;
  // The way up out of the cell the player is in: a top gap whose hole is open into the cell
  // above (world x range), and whether the player stands on the ledge under it with nothing
  // between its head and the hole.
  float x = 0;
  bool hasGap = false;
  float gapLeft = 0, gapRight = 0;
  bool underGap = false;
  bool gapInCell = false;  // the hole is in the player's own cell (else a side opening leads there)
  float doorBelow = 0;     // how far under the feet the way through the wall toward the hole is
  // The next step of a route over the cell's ledges to the one under the hole: stand at takeOffX
  // and make a full jump toward jumpRight (or, for a drop, just run that way off the edge).
  bool hasStep = false, stepJump = false, jumpRight = true;
  float takeOffX = 0;
  // The level and the player, for the planner's rehearsals.
  World* world = nullptr;
  const SceneObject* player = nullptr;
  const PlayerMovement* move = nullptr;
};

// A run of floor to stand on in a cell: feet height and x range.
struct botLedge {
  float y, x0, x1;
};

// The ledges of one cell, read once from the colliders (columns a tile apart, surfaces with room
// over them to stand); the colliders of a cell do not change while the player is in it.
inline std::vector<botLedge> cellLedges(const std::function<bool(float, float)>& at, float left, float top, float w, float tileW) {
  std::vector<botLedge> out;
  for (float x = left + tileW * 1.5f; x < left + w - tileW; x += tileW / 2) {
    for (float y = top - w + tileW * 0.75f; y < top - tileW * 1.5f; y += tileW / 4) {
      if (!at(x, y) || at(x, y + tileW / 4)) continue;
      const float feet = y + tileW / 8;
      if (at(x, feet + 0.6f) || at(x, feet + 1.2f) || at(x, feet + 1.7f)) continue;
      bool joined = false;
      for (botLedge& l : out)
        if (std::abs(l.y - feet) < 0.2f && x - l.x1 < tileW * 0.6f && x > l.x1) {
          l.x1 = x;
          joined = true;
          break;
        }
      if (!joined) out.push_back({feet, x, x});
    }
  }
  return out;
}

// Searches the ledges for a way from the one under the feet to one under the hole (feet 3 to 5.6
// tiles under the ceiling, inside the hole's x range), with held jumps of up to 6 units up (a
// held jump rises 6.66) across gaps up to 4.5 wide (it carries 9.67 at take-off height), and
// drops off an edge; fills the first step.
inline void planLedges(const std::vector<botLedge>& ls, Vec2 feet, float gapL, float gapR, float top, float tileW, botView& v) {
  constexpr float rise = 6.0f, reach = 4.5f;
  const int n = int(ls.size());
  int from = -1;
  for (int i = 0; i < n; ++i)
    if (std::abs(ls[i].y - feet.y) < 0.4f && feet.x > ls[i].x0 - 0.7f && feet.x < ls[i].x1 + 0.7f) from = i;
  if (from < 0) return;
  auto goal = [&](int i) {
    const float below = top - ls[i].y;
    return below > 2.5f * tileW && below < 5.6f * tileW && ls[i].x1 > gapL + 0.3f && ls[i].x0 < gapR - 0.3f;
  };
  // Edges: a jump takes off at a ledge's end (toward the other) or beside an overhead ledge.
  struct step { int to; bool jump, right; float x; };
  auto edges = [&](int a) {
    std::vector<step> e;
    const botLedge& A = ls[a];
    for (int b = 0; b < n; ++b) {
      if (b == a) continue;
      const botLedge& B = ls[b];
      const float dy = B.y - A.y;
      if (dy > 0.3f && dy < rise) {
        if (B.x0 > A.x1) {
          if (B.x0 - A.x1 < reach) e.push_back({b, true, true, std::max(A.x0, A.x1 - 0.6f)});
        } else if (B.x1 < A.x0) {
          if (A.x0 - B.x1 < reach) e.push_back({b, true, false, std::min(A.x1, A.x0 + 0.6f)});
        } else if (A.x1 > B.x1 + 1.2f) {
          e.push_back({b, true, false, std::min(A.x1 - 0.2f, B.x1 + 1.0f)});
        } else if (A.x0 < B.x0 - 1.2f) {
          e.push_back({b, true, true, std::max(A.x0 + 0.2f, B.x0 - 1.0f)});
        }
      } else if (dy < -0.3f) {
        // Off the end: lands on the highest ledge under the edge.
        const bool rightEnd = B.x0 <= A.x1 + 1.2f && B.x1 >= A.x1 + 0.3f;
        const bool leftEnd = B.x1 >= A.x0 - 1.2f && B.x0 <= A.x0 - 0.3f;
        if (rightEnd) e.push_back({b, false, true, A.x1});
        else if (leftEnd) e.push_back({b, false, false, A.x0});
      }
    }
    return e;
  };
  std::vector<int> prev(static_cast<size_t>(n), -2);
  std::vector<step> how(static_cast<size_t>(n));
  std::vector<int> queue{from};
  prev[size_t(from)] = -1;
  for (size_t q = 0; q < queue.size(); ++q) {
    const int a = queue[q];
    if (goal(a)) {
      if (a == from) return;
      int b = a;
      while (prev[size_t(b)] != from) b = prev[size_t(b)];
      const step& s = how[size_t(b)];
      v.hasStep = true;
      v.stepJump = s.jump;
      v.jumpRight = s.right;
      v.takeOffX = s.x;
      return;
    }
    for (const step& s : edges(a))
      if (prev[size_t(s.to)] == -2) {
        prev[size_t(s.to)] = a;
        how[size_t(s.to)] = s;
        queue.push_back(s.to);
      }
  }
}

// The tower's cells are 20 tiles square, every other row shifted by half a cell; a cell's top
// row and the row under the next cell make a two-tile floor with a four-tile hole at tiles 3-6
// (upper left) and 13-16 (upper right). The plan says which holes a cell has; the colliders say
// whether the hole really goes through (a hole into the filler beside the tower does not).
inline void findWayUp(World& world, const SceneObject& player, const PlayerMovement& m, Vec2 feet, botView& v) {
  levelGenerator* g = levelGenerator::self.get();
  if (!g || g->tileSize.x <= 0) return;
  QueryFilter solid{m.m_WhatIsGround, QueryFilter::Triggers::Ignore, &player};
  auto at = [&](float x, float y) { return physics2D::overlapPoint(world, {x, y}, solid) != nullptr; };
  const Vec3 origin = g->mapParent ? g->mapParent->transform().position() : g->transform().position();
  const float w = g->tileSize.x, h = g->tileSize.y, tileW = w / 20;
  const int row = int(std::floor((feet.y + 0.1f - origin.y) / h)) + 1;  // tiles hang from their top
  const float shift = (row % 2 != 0) ? w / 2 : 0;
  const int col = int(std::floor((feet.x - origin.x - shift) / w));
  const float left = origin.x + shift + w * float(col), top = origin.y + h * float(row);
  // The nearest hole up among the cells this one's side openings lead to along its row (the
  // plan's left and right openings, both sides agreeing).
  using O = levelGeneratorHelper::openings;
  const int wr = row - g->mapOffset;
  auto open = [&](int c, O o) {
    return g->currentMap.contains(c, wr) && (g->currentMap.at(c, wr).open & o) != O::none;
  };
  float best = 1e30f;
  for (int dir = -1; dir <= 1; dir += 2) {
    for (int c = col, n = 0; n < g->tileCount.x; ++n, c += dir) {
      if (c != col && !(open(c - dir, dir > 0 ? O::right : O::left) && open(c, dir > 0 ? O::left : O::right))) break;
      const float cl = left + w * float(c - col);
      for (int side = 0; side < 2; ++side) {
        const float x0 = cl + tileW * (side == 0 ? 3 : 13), x1 = x0 + 4 * tileW, cx = (x0 + x1) / 2;
        if (at(cx, top - tileW / 2) || at(cx, top + tileW / 2) || at(cx, top + 2 * tileW)) continue;
        const float d = std::abs(cx - feet.x);
        if (d < best) {
          best = d;
          v.hasGap = true;
          v.gapLeft = x0;
          v.gapRight = x1;
          v.gapInCell = c == col;
        }
      }
    }
  }
  if (v.hasGap && !v.gapInCell) {
    // The lowest way through the two-tile wall toward the hole.
    const bool right = v.gapLeft > feet.x;
    const float xb = left + (right ? w : 0);
    for (float y = top - h + tileW * 1.5f; y < top - tileW; y += tileW / 2)
      if (!at(xb - tileW / 2, y) && !at(xb + tileW / 2, y) && !at(xb - tileW / 2, y + tileW) && !at(xb + tileW / 2, y + tileW)) {
        v.doorBelow = feet.y - y;
        break;
      }
  }
  if (v.hasGap && v.gapInCell && v.grounded) {
    // A cell's ledges follow from its template and place alone, so the last cell's are kept
    // (reading a cell takes ~3,000 point queries); a room's cells are read afresh.
    static std::tuple<int, int, int32_t, bool> memoKey{0, 0, -1, false};
    static std::vector<botLedge> memo;
    const auto* cell = g->currentMap.contains(col, wr) ? &g->currentMap.at(col, wr) : nullptr;
    if (!cell || cell->room) {
      planLedges(cellLedges(at, left, top, w, tileW), feet, v.gapLeft, v.gapRight, top, tileW, v);
    } else {
      auto key = std::make_tuple(row, col, cell->tileId, cell->flipped);
      if (key != memoKey) {
        memoKey = key;
        memo = cellLedges(at, left, top, w, tileW);
      }
      planLedges(memo, feet, v.gapLeft, v.gapRight, top, tileW, v);
    }
  }
  if (!v.hasGap || !v.grounded) return;
  const float below = top - feet.y;  // 3 to 5 tiles under the ceiling a held jump and a wall jump go through
  if (below < 2.5f * tileW || below > 5.6f * tileW) return;
  if (feet.x < v.gapLeft - 0.2f || feet.x > v.gapRight + 0.2f) return;
  for (float y = feet.y + 1.8f; y < top - tileW; y += 0.32f)
    if (at(feet.x, y)) return;
  v.underGap = true;
}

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
  v.world = &world;
  v.player = o;
  v.move = m;
  Vec3 p = o->transform().position();
  v.x = p.x;
  return v;
}

class climbBot {
 public:
  explicit climbBot(int32_t seed) : random_(seed) {}

  // The port commands for this frame (press and release only; the caller steps).
  std::vector<std::string> decide(const botView& seen) {
    std::vector<std::string> out;
    const botView& v = seen;
    if (v.y > bestY_ + 1) {
      bestY_ = v.y;
      sinceProgress_ = 0;
    } else {
      ++sinceProgress_;
    }
    if (planAhead && routeAware && v.world) {
      if (!planner_) {
        planner_ = std::make_shared<climbPlanner>();
        planner_->searchExpansions = searchExpansions;
        planner_->secondWorth = secondWorth;
        planner_->goalSlack = goalSlack;
        planner_->setMoverSpread(moverSpread);
      }
      planner_->observe(*v.world);
      planner_->endFrame();
      if (auto planned = followPlan(v)) return *planned;
    }
    return rules(withRoute(seen));
  }

  // Whether an input is held (letting go now would jump).
  bool holding() const { return !held_.empty(); }

 private:
  // The view with what the rules below read from the level: a ledge ahead, the cell's way up.
  static botView withRoute(botView v) {
    if (v.world && v.player && v.move) {
      const Vec3 p = v.player->transform().position();
      if (v.grounded) v.ledgeAhead = ledgeAheadOf(*v.world, *v.player, *v.move, {p.x, p.y - 0.75f});
      findWayUp(*v.world, *v.player, *v.move, {p.x, p.y - 0.75f}, v);
    }
    return v;
  }

  // The rules of a player with no plan (and the old way along the cell's ledges to its gap).
  std::vector<std::string> rules(const botView& v) {
    std::vector<std::string> out;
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
    if (v.underGap && routeAware) {
      // A held jump into the hole: from its near half straight on, from its far half turned
      // round, so the rise meets the hole's far side for a wall jump onto the floor above.
      const bool nearHalf = v.facingRight ? v.x < (v.gapLeft + v.gapRight) / 2 : v.x > (v.gapLeft + v.gapRight) / 2;
      press(out, {nearHalf ? ahead : behind}, maxCrouch);
      return out;
    }
    if (v.hasStep && routeAware && sinceProgress_ < giveUpFrames) {
      // Along the route over the ledges: run to the take-off point and jump there, or run off
      // the edge for a drop.
      const bool towardPoint = v.takeOffX > v.x;
      const float d = std::abs(v.takeOffX - v.x);
      if (v.stepJump && d < takeOffSlack) {
        if (v.facingRight == v.jumpRight) press(out, {ahead}, maxCrouch);
        else press(out, {behind}, maxCrouch);
        return out;
      }
      const bool wantRight = (v.stepJump && d >= takeOffSlack) ? towardPoint : v.jumpRight;
      if (wantRight != v.facingRight && ++headFrames_ > 3) {
        headFrames_ = 0;
        press(out, {behind}, 2);
        return out;
      }
      if (stuckFrames_ > 6) {
        stuckFrames_ = 0;
        press(out, {ahead}, wallCrouch);
      }
      return out;
    }
    if (v.hasGap && routeAware && sinceProgress_ < giveUpFrames / 2 && ++headFrames_ > headEvery) {
      // Head for the way up: turn when running away from it.
      headFrames_ = 0;
      const float cx = (v.gapLeft + v.gapRight) / 2;
      if ((cx > v.x + 3) != v.facingRight && std::abs(cx - v.x) > 3) {
        press(out, {behind}, 2);
        return out;
      }
    }
    if (v.hasGap && !v.gapInCell && routeAware && stuckFrames_ > 2 && v.doorBelow > 1.5f) {
      // At the wall above the way through it: turn and drop off this ledge.
      stuckFrames_ = 0;
      press(out, {behind}, 2);
      return out;
    }
    if (sinceProgress_ > giveUpFrames) {
      sinceProgress_ = 0;
      // Both inputs held past the charge time make a super jump; otherwise try the other way.
      if (random_.value() < superShare) press(out, {ahead, behind}, 40);
      else press(out, {behind}, 2);
    } else if (v.ledgeAhead && (!routeAware || !v.hasGap || v.gapInCell) && random_.value() < ledgeChance) {
      press(out, {ahead}, maxCrouch);  // a full jump up onto it
    } else if (stuckFrames_ > 2) {
      stuckFrames_ = 0;
      press(out, {ahead}, wallCrouch);  // straight up the wall in front, to perch on it
    } else if (random_.value() < jumpChance) {
      press(out, {ahead}, random_.rangeInt(minCrouch, maxCrouch));
    }
    return out;
  }

 public:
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
  float takeOffSlack = 0.8f;  // how near the take-off point a route jump goes off
  bool routeAware = true;    // read the cell's way up and go for it
  int headEvery = 5;         // grounded frames between checks of the heading
  bool planAhead = true;     // try each move in a rehearsal of the level first
  int searchExpansions = 100;  // landings a search for the way up goes on from
  float secondWorth = 6;       // field steps (tiles of the way) a second of play is worth to it
  float moverSpread = 0.6f;    // units a second its guess of where a creature goes widens by
  float goalSlack = 0;         // how much quicker a way must promise to be searched for once one is found

 private:
  // The planned move under way (or a new one when the last is over and the player stands);
  // nothing when there is no plan and the rules above play.
  std::optional<std::vector<std::string>> followPlan(const botView& v) {
    if (plan_) {
      const botMove& mv = *plan_;
      if (moveFrame_ > 0) {
        aired_ = aired_ || !v.grounded;
        stood_ = v.grounded && moveFrame_ - 1 >= mv.length && releaseAt_ < 0 && (aired_ || !mv.afterAir) ? stood_ + 1 : 0;
      }
      if (stood_ >= 3 || moveFrame_ > mv.length + 200) {
        planner_->landed({v.x, v.y});
        if (std::getenv("SPIRE_BOT_DEBUG")) {
          Vec2 e = planner_->expected();
          if (std::abs(e.x - v.x) + std::abs(e.y - v.y) > 2) {
            std::fprintf(stderr, "MISS expected %.1f %.1f got %.1f %.1f\n", e.x, e.y, v.x, v.y);
            for (Collider2D* c : physics2D::overlapBoxAll(*v.world, {v.x, v.y}, {8, 8}, 0))
              std::fprintf(stderr, "   near: %s layer %d trigger %d body %d tag %s\n", c->object().name().c_str(), c->layer(), c->isTrigger(), c->attachedRigidbody() != nullptr, c->object().tag().c_str());
            for (float dy : {-0.9f, -0.8f, -0.7f})
              for (Collider2D* c : physics2D::overlapPointAll(*v.world, {e.x, e.y + dy}))
                std::fprintf(stderr, "   at %.1f: %s layer %d trigger %d body %d enabled %d\n", e.y + dy, c->object().name().c_str(), c->layer(), c->isTrigger(), c->attachedRigidbody() != nullptr, c->enabled());
          }
        }
        plan_.reset();
      }
    }
    if (!plan_) {
      if (!held_.empty() || !v.player || !v.move) return std::nullopt;
      // In the air after a move the player comes down by itself (wall-jumping on here could
      // go on for ever in a shaft); the next move is planned once it stands.
      if (!v.grounded || v.perched) {
        if (!planner_) return std::nullopt;
        // Caught on a wall's corner, neither falling nor standing: a wall jump frees it.
        stillFrames_ = v.perched && std::abs(v.vy) < 0.05f && std::abs(v.vx) < 0.05f ? stillFrames_ + 1 : 0;
        if (stillFrames_ > 20) {
          stillFrames_ = 0;
          std::vector<std::string> out;
          press(out, {v.facingRight ? "left" : "right"}, 2);
          return out;
        }
        return std::vector<std::string>{};
      }
      plan_ = planner_->choose(*v.world, *v.player, *v.move);
      if (std::getenv("SPIRE_BOT_TRACE")) {
        std::fprintf(stderr, "PLAN at %.1f %.1f %s cell %d,%d here %.1f ->", v.x, v.y, v.facingRight ? "R" : "L",
                     planner_->place().row, planner_->place().col, planner_->hereValue());
        if (plan_) {
          std::fprintf(stderr, " %.1f (to %.1f %.1f):", planner_->lastValue(), planner_->expected().x, planner_->expected().y);
          for (const botInput& in : plan_->inputs) std::fprintf(stderr, " %d%s%s", in.frame, in.press ? "+" : "-", in.right ? "R" : "L");
          std::fprintf(stderr, " (len %d%s) tries %d\n", plan_->length, plan_->afterAir ? " drop" : "", planner_->tries());
        } else {
          std::fprintf(stderr, " none\n");
        }
      }
      if (!plan_) return std::nullopt;
      moveFrame_ = 0, stood_ = 0, wallJumpsDone_ = 0, releaseAt_ = -1, aired_ = false;
    }
    if (std::getenv("SPIRE_BOT_DEBUG") && moveFrame_ > 0 && size_t(moveFrame_ - 1) < planner_->path_.size()) {
      const botPlayerState& e = planner_->path_[size_t(moveFrame_ - 1)];
      const botPlayerState r = capturePlayer(*v.player, *v.move, *v.world);
      if (moveFrame_ > 2 && std::abs(e.pos.x - r.pos.x) + std::abs(e.pos.y - r.pos.y) > 0.05f && !diverged_) {
        diverged_ = true;
        std::fprintf(stderr, "DIVERGE frame %d: sim %.3f %.3f v %.3f %.3f g %d c %d pw %d sm %d rs %.2f jf %.1f tsf %.3f | game %.3f %.3f v %.3f %.3f g %d c %d pw %d sm %d rs %.2f jf %.1f tsf %.3f\n", moveFrame_ - 1,
                     e.pos.x, e.pos.y, e.vel.x, e.vel.y, e.isGrounded, e.crouch, e.pausedWalking, e.currentSpeedMode, e.runSpeed.y, e.jumpForce, e.timeSinceFlip,
                     r.pos.x, r.pos.y, r.vel.x, r.vel.y, r.isGrounded, r.crouch, r.pausedWalking, r.currentSpeedMode, r.runSpeed.y, r.jumpForce, r.timeSinceFlip);
      }
    }
    if (moveFrame_ == 0) diverged_ = false;
    std::vector<std::string> out;
    auto side = [](bool right) { return std::string(right ? "right" : "left"); };
    for (const botInput& in : plan_->inputs)
      if (in.frame == moveFrame_) out.push_back((in.press ? "press " : "release ") + side(in.right));
    if (releaseAt_ == moveFrame_) {
      out.push_back("release " + side(releaseRight_));
      releaseAt_ = -1;
    }
    // The wall rule the rehearsal played with: once falling on a wall, press away.
    if (v.perched && wallJumpsDone_ < plan_->wallJumps && releaseAt_ < 0 && v.vy < 0) {
      ++wallJumpsDone_;
      releaseRight_ = !v.facingRight;
      out.push_back("press " + side(releaseRight_));
      releaseAt_ = moveFrame_ + 2;
    }
    ++moveFrame_;
    return out;
  }

  std::shared_ptr<climbPlanner> planner_;
  std::optional<botMove> plan_;
  int moveFrame_ = 0, stood_ = 0, wallJumpsDone_ = 0, releaseAt_ = -1, stillFrames_ = 0;
  bool releaseRight_ = false, aired_ = false, diverged_ = false;

  void press(std::vector<std::string>& out, std::vector<std::string> sides, int frames) {
    for (const std::string& side : sides) out.push_back("press " + side);
    held_ = std::move(sides);
    hold_ = frames;
  }

  Random random_;
  std::vector<std::string> held_;
  int hold_ = 0, headFrames_ = 0, perchFrames_ = 0, stuckFrames_ = 0, sinceProgress_ = 0;
  float bestY_ = -1e30f;
};

// Plays `frames` frames through the port with the bot; returns the greatest player height seen.
// Stops early once the player is `enough` above where it was first seen.
inline float playWithBot(World& world, ControlPort& port, climbBot& bot, int frames, float enough = 1e30f) {
  float best = -1e30f, first = 0;
  for (int i = 0; i < frames; ++i) {
    if (i == 0)
      if (auto v = viewPlayer(world)) first = v->y;
    if (best - first > enough) break;
    if (auto v = viewPlayer(world)) {
      for (const std::string& c : bot.decide(*v)) port.handle(c);
      best = std::max(best, v->y);
    }
    port.handle("step 1");
    if (std::getenv("SPIRE_BOT_TRACE") && i % 120 == 0)
      if (SceneObject* o = world.findWithTag("Player"))
        if (auto* m = o->getComponent<PlayerMovement>())
          std::fprintf(stderr, "TRACE %d %.1f %.1f grounded %d perched %d falling %d bouncing %d held %d %d\n", i, o->transform().position().x,
                       o->transform().position().y, m->isGrounded, m->wallPerched, m->isFalling, m->bouncing, m->pressTimerLeft != 0, m->pressTimerRight != 0);
  }
  return best;
}

}  // namespace spire

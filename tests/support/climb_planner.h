#pragma once
// The climbing bot's planner: before each move it tries the moves a player has from where it
// stands (run on, or turn; then jump after a while with a short, middle or full crouch, wall-
// jumping off walls it falls on; or a super jump) in its rehearsal world, and picks the one whose
// landing is nearest the way up (when none gets nearer, it looks one move further from the
// three best landings). "Nearest" is a distance through the open space of the tower's
// rows around the player to the floor two rows up (through top gaps and side openings alike, and
// down again where a cell is closed), so a way up in another cell pulls as much as one overhead; a
// landing spot already used costs more each time, so a dead end is left for another way.
// Before that it searches further: best first over landings (the way's distance plus the time
// taken so far), for a chain of moves into a row above; the bot plays the chain move by move while
// each landing is where the rehearsal put it, and searches again from where it stands when not.
// Creatures and other moving harms go into the rehearsals as straight-line guesses from how they
// moved over the last frame, so a move that would meet one is left out.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <algorithm>
#include <array>
#include <deque>
#include <memory>
#include <queue>
#include <set>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "generation/level_generator.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/layers.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/physics/queries.h"
#include "player/player_movement.h"
#include "support/climb_sim.h"

namespace spire {

class climbPlanner {
 public:
  // A cell a spot is in: row and column of the tower's cells, their left edge and top.
  struct cellPlace {
    int row = 0, col = 0;
    float left = 0, top = 0, w = 0;
  };

  // The move to make now from the player's state, or none when there is nothing to plan with.
  std::optional<botMove> choose(World& world, const SceneObject& player, const PlayerMovement& m) {
    levelGenerator* g = levelGenerator::self.get();
    if (!g || g->tileSize.x <= 0) return std::nullopt;
    const Vec2 p = player.transform().position().xy();
    const cellPlace c = placeOf(*g, {p.x, p.y - 0.75f});
    // The level streams in around the player: a new cell may have brought new shapes.
    if (generator_ != g) goalRow_ = -1 << 20;
    // The goal only ever moves up: dropping back a row keeps the goal it had, so the values before
    // and after compare (else a row's field sent the player up into a closed cell and the next
    // row's field back down again).
    const int goal = std::max(goalRow_, c.row + int(rowsAbove_));
    if (!field_ || c.row != place_.row || c.col != place_.col || generator_ != g || goal != goalRow_ || shapesIn(world, m) != shapes_) {
      goalRow_ = goal;
      generator_ = g;
      place_ = c;
      build(world, m, *g);
    }
    const botPlayerState now = capturePlayer(player, m, world);
    const float here = value(now.pos.xy());
    hereValue_ = here;
    watchMovers(world, player);
    if (searchAhead) {
      // The rest of the way found last time, while the player stands where it said it would.
      // The movers have gone on since: the step is tried once more against where they are now.
      watchMovers(world, player);
      if (!chain_.empty() && std::abs(chain_.front().from.x - now.pos.x) + std::abs(chain_.front().from.y - now.pos.y) < 0.05f) {
        sim_.moverClock = 0;
        const botOutcome o = sim_.play(now, chain_.front().mv);
        if (o.landed && !o.hurt && std::abs(o.end.x - chain_.front().end.x) + std::abs(o.end.y - chain_.front().end.y) < 0.05f) {
          plannedStep st = chain_.front();
          chain_.erase(chain_.begin());
          lastValue_ = value(st.end);
          expected_ = st.end;
          return st.mv;
        }
      }
      chain_ = search(now, c.row);
      if (!chain_.empty()) {
        plannedStep st = chain_.front();
        chain_.erase(chain_.begin());
        lastValue_ = value(st.end);
        expected_ = st.end;
        return st.mv;
      }
    }
    struct option {
      float v;
      botMove mv;
      botOutcome o;
    };
    std::vector<option> options;
    tries_ = 0;
    expand(now, [&](const botMove& mv, const botOutcome& o) {
      if (o.landed && !o.hurt) options.push_back({value(o.end) + float(mv.inputs.size()) * 0.01f, mv, o});
    });
    if (options.empty()) return std::nullopt;
    std::sort(options.begin(), options.end(), [](const option& a, const option& b) { return a.v < b.v; });
    const option* pick = &options.front();
    if (pick->v >= here - 1) {
      // No move gets nearer: look one move further from the few best distinct landings, and take
      // the first move of the best pair (a step back or aside that opens a way).
      float bestPair = pick->v;
      std::vector<int64_t> seen;
      for (const option& op : options) {
        if (int(seen.size()) >= kLookaheads) break;
        const int64_t k = key(op.o.end);
        if (std::find(seen.begin(), seen.end(), k) != seen.end()) continue;
        seen.push_back(k);
        float second = 1e30f;
        expand(op.o.state, [&](const botMove& mv, const botOutcome& o) {
          if (o.landed && !o.hurt) second = std::min(second, value(o.end) + float(mv.inputs.size()) * 0.01f);
        });
        if (second + 0.5f < bestPair) {
          bestPair = second + 0.5f;
          pick = &op;
        }
      }
    }
    lastValue_ = pick->v;
    expected_ = pick->o.end;
    if (std::getenv("SPIRE_BOT_DEBUG")) {
      path_.clear();
      sim_.play(now, pick->mv, 180, &path_);
    }
    hereValue_ = here;
    return pick->mv;
  }

  // Reads where the moving harms are (every frame: their speed is the change since the last).
  void observe(World& world) {
    std::unordered_map<const void*, Vec2> now;
    for (Rigidbody2D* b : world.enabled<Rigidbody2D>().list()) {
      SceneObject& o = b->object();
      if (o.compareTag("Player")) continue;
      auto look = [&](SceneObject& x) {
        // Harmful things, and the kick areas of builders (a builder kicked away raises the
        // level's top by its meters: a climber goes round them).
        if ((x.layer() != gameLayers::kHazard && x.layer() != gameLayers::kCreatureSense) || !x.activeInHierarchy()) return;
        float r = 0;
        Vec2 off;
        if (auto* c = x.getComponent<CircleCollider2D>(); c && c->enabled()) r = c->radius(), off = c->offset();
        else if (auto* bx = x.getComponent<BoxCollider2D>(); bx && bx->enabled()) r = std::max(bx->size().x, bx->size().y) * 0.5f, off = bx->offset();
        else return;
        const Vec3 scale = x.transform().lossyScale();
        const Vec3 at = x.transform().transformPoint({off.x, off.y, 0});
        now[&x] = at.xy();
        botMover m;
        m.pos = at.xy();
        m.radius = r * std::max(std::abs(scale.x), std::abs(scale.y));
        if (auto it = seenAt_.find(&x); it != seenAt_.end()) m.vel = (m.pos - it->second) * 60.0f;
        if (std::abs(m.vel.x) > 40 || std::abs(m.vel.y) > 40) m.vel = {};  // moved by a jump of the level, not by walking
        moversNow_.push_back(m);
      };
      look(o);
      for (const auto& c : o.children()) look(*c);
    }
    seenAt_ = std::move(now);
  }

  // Marks where a move ended, so the same landing is worth less next time.
  void landed(Vec2 at) { ++visits_[key(at)]; }

  int tries() const { return tries_; }
  // Tuning of the search for a way up (searchAhead): landings searched on from, and how many
  // field steps a second of play is worth (the search prefers quick ways by that much).
  bool searchAhead = true;
  int searchExpansions = 100;
  float secondWorth = 6;
  void setMoverSpread(float s) { sim_.moverSpread = s; }
  float goalSlack = 0;  // how much better than the way found a landing must promise to be searched on
  float visitCost = 2;     // field steps a landing spot costs for each earlier landing there
  float visitTile = 1.28f;  // size of a landing spot
  float lastValue() const { return lastValue_; }
  Vec2 expected() const { return expected_; }
  std::vector<botPlayerState> path_;  // the chosen move frame by frame (SPIRE_BOT_DEBUG)  // where the chosen move lands in the rehearsal
  float hereValue() const { return hereValue_; }
  const cellPlace& place() const { return place_; }

  static cellPlace placeOf(const levelGenerator& g, Vec2 feet) {
    const Vec3 origin = g.mapParent ? g.mapParent->transform().position() : g.transform().position();
    cellPlace c;
    c.w = g.tileSize.x;
    const float h = g.tileSize.y;
    c.row = int(std::floor((feet.y + 0.1f - origin.y) / h)) + 1;  // tiles hang from their top
    const float shift = (c.row % 2 != 0) ? c.w / 2 : 0;
    c.col = int(std::floor((feet.x - origin.x - shift) / c.w));
    c.left = origin.x + shift + c.w * float(c.col);
    c.top = origin.y + h * float(c.row);
    return c;
  }

 private:
  static constexpr int kRunOut = 90;
  static constexpr int kWaits[] = {0, 5, 10, 16, 24, 34};
  static constexpr int kCrouches[] = {1, 10, 22};
  static constexpr int kLookaheads = 3;  // landings looked on from when no move gets nearer
  // The field's grid is the tiles'. It reaches a row under the player's (a cell closed above and
  // at the sides is left the way it came in) and its goal is the floor two rows up, not one: a
  // closed cell in the row above would otherwise pull as much as a way on.
  static constexpr float kStep = 1.28f;
  static constexpr float rowsBelow_ = 1, rowsAbove_ = 2;

  // One move of a way found: from where, and where it lands.
  struct plannedStep {
    botMove mv;
    Vec2 from, end;
  };
  std::vector<plannedStep> chain_;

  // A best-first search over landings from the state, nearest the way up first (with the time
  // taken so far counted in), for a way to stand in a row above the player's; the moves of the
  // way, or of the way to the best landing found when none gets there within the budget (none
  // when no landing is better than standing still).
  std::vector<plannedStep> search(const botPlayerState& now, int startRow) {
    struct node {
      botPlayerState s;
      int parent;
      botMove mv;
      int frames;
      float v;
    };
    std::vector<node> nodes;
    nodes.push_back({now, -1, {}, 0, value(now.pos.xy())});
    struct entry {
      float pri;
      int id;
      bool operator<(const entry& o) const { return pri > o.pri; }
    };
    std::priority_queue<entry> open;
    open.push({nodes[0].v, 0});
    std::set<std::tuple<int, int, bool>> seen;
    auto keyOf = [](const botPlayerState& s) {
      return std::make_tuple(int(std::floor(s.pos.x / 0.64f)), int(std::floor(s.pos.y / 0.64f)), s.facingRight);
    };
    seen.insert(keyOf(now));
    levelGenerator* g = levelGenerator::self.get();
    int goal = -1, best = 0, expansions = 0;
    float goalPri = 1e30f;
    tries_ = 0;
    while (!open.empty() && expansions < searchExpansions) {
      const entry e = open.top();
      // Once a way up is found, the search goes on only while a landing could still lead to a
      // quicker one.
      if (e.pri >= goalPri - goalSlack) break;
      open.pop();
      ++expansions;
      const botPlayerState from = nodes[size_t(e.id)].s;
      const int fromFrames = nodes[size_t(e.id)].frames;
      expand(from, [&](const botMove& mv, const botOutcome& o, int frames) {
        (void)0;
        if (!o.landed || o.hurt) return;
        if (!seen.insert(keyOf(o.state)).second) return;
        const float v = value(o.end);
        if (v >= 1e6f) return;  // off the field's ground
        nodes.push_back({o.state, e.id, mv, fromFrames + frames, v});
        const int k = int(nodes.size()) - 1;
        if (v < nodes[size_t(best)].v - 0.5f) best = k;
        const float pri = v + secondWorth * float(fromFrames + frames) / 60.0f;
        if (g && (v < 0 || (placeOf(*g, {o.end.x, o.end.y - 0.75f}).row > startRow && v < 1e9f))) {
          if (pri < goalPri) goalPri = pri, goal = k;
          return;
        }
        open.push({pri, k});
      }, fromFrames);
    }
    const int end = goal >= 0 ? goal : best;
    std::vector<plannedStep> way;
    for (int k = end; nodes[size_t(k)].parent >= 0; k = nodes[size_t(k)].parent) {
      const node& n = nodes[size_t(k)];
      way.push_back({n.mv, nodes[size_t(n.parent)].s.pos.xy(), n.s.pos.xy()});
    }
    std::reverse(way.begin(), way.end());
    if (std::getenv("SPIRE_BOT_TRACE"))
      std::fprintf(stderr, "SEARCH from %.1f %.1f row %d: %s after %d landings, %zu moves, %.1f s, value %.1f -> %.1f\n", now.pos.x, now.pos.y,
                   startRow, goal >= 0 ? "up" : "best", expansions, way.size(), float(nodes[size_t(end)].frames) / 60.0f, nodes[0].v,
                   nodes[size_t(end)].v);
    return way;
  }

  // `each` takes the move and its outcome, and the frames the move took when it wants them.
  template <class Each>
  static void call(Each& each, const botMove& mv, const botOutcome& o, int frames) {
    if constexpr (std::is_invocable_v<Each&, const botMove&, const botOutcome&, int>) each(mv, o, frames);
    else each(mv, o);
  }

  // Tries the moves from the state in the rehearsal and hands each with its outcome to `each`.
  template <class Each>
  void expand(const botPlayerState& now, Each&& each, int clock = 0) {
    sim_.moverClock = clock;
    for (bool turn : {false, true}) {
      // The run out: states after waiting w frames, turned first or not.
      botPlayerState s = now;
      int offset = 0;
      if (turn) {
        botMove t;
        t.inputs = {{0, true, !now.facingRight}, {2, false, !now.facingRight}};
        t.length = 2;
        sim_.moverClock = clock;
        botOutcome o = sim_.play(s, t, 3);
        s = o.state;
        offset = 3;
      }
      const bool ahead = turn ? !now.facingRight : now.facingRight;
      std::vector<std::pair<int, botPlayerState>> waits;
      {
        int w = 0;
        botPlayerState r = s;
        for (int step : kWaits) {
          if (step > w) {
            botMove part;
            part.length = step - w;
            sim_.moverClock = clock + offset + w;
            botOutcome o = sim_.play(r, part, step - w);
            ++tries_;
            if (!o.state.isGrounded) break;  // off the edge: the run-out below covers it
            // Stopped at a wall: waiting longer changes nothing.
            const bool stopped = std::abs(o.state.pos.x - r.pos.x) < 0.05f;
            r = o.state;
            w = step;
            if (stopped) break;
          }
          waits.push_back({w, r});
        }
        // Or run on until off an edge and down.
        botMove drop;
        drop.wallJumps = 3;
        drop.afterAir = true;
        sim_.moverClock = clock + offset;
        botOutcome o = sim_.play(s, drop, kRunOut + 120);
        ++tries_;
        botMove mv = drop;
        if (turn) mv.inputs = {{0, true, ahead}, {2, false, ahead}};
        call(each, mv, o, offset + o.frames);
      }
      for (auto& [w, st] : waits) {
        for (int crouch : kCrouches) {
          botMove j;
          j.inputs = {{0, true, ahead}, {crouch, false, ahead}};
          j.length = crouch;
          j.wallJumps = 3;
          sim_.moverClock = clock + offset + w;
          botOutcome o = sim_.play(st, j);
          ++tries_;
          botMove mv;
          if (turn) mv.inputs = {{0, true, ahead}, {2, false, ahead}};
          mv.inputs.push_back({offset + w, true, ahead});
          mv.inputs.push_back({offset + w + crouch, false, ahead});
          mv.length = offset + w + crouch;
          mv.wallJumps = 3;
          call(each, mv, o, offset + w + o.frames);
        }
      }
    }
    // Super jumps straight from here, facing either way after the jump.
    for (bool right : {false, true}) {
      botMove sj;
      const bool first = now.facingRight;  // the facing side first: a press there crouches at once
      sj.inputs = {{0, true, first}, {0, true, !first}, {36, false, !right}, {46, false, right}};
      sj.length = 46;
      sj.wallJumps = 3;
      sim_.moverClock = clock;
      botOutcome o = sim_.play(now, sj);
      ++tries_;
      call(each, sj, o, o.frames);
    }
  }

  // Copies the cells around the player into the rehearsal world and lays out the distance field:
  // from every open tile, grid steps to the floor two rows up.
  void build(World& world, const PlayerMovement& m, const levelGenerator& g) {
    const float w = place_.w, tile = w / 20;
    // The whole row: a way up may be several cells along it.
    const Vec3 origin = g.mapParent ? g.mapParent->transform().position() : g.transform().position();
    // The row and the walls and filler beside the tower (odd rows sit half a cell to the right).
    lo_ = {origin.x - 1.5f * w, place_.top - (1 + rowsBelow_) * w - 2 * tile};
    const float above = float(goalRow_ - place_.row);  // rows from the player's up to the goal's
    const Vec2 hi{origin.x + (float(g.tileCount.x) + 2.0f) * w, place_.top + (above - 0.4f) * w};
    hi_ = hi;
    sim_.copyLevel(world, lo_ - Vec2{2, 2}, hi + Vec2{2, 2}, m.m_WhatIsGround);
    shapes_ = shapesIn(world, m);
    nx_ = int((hi.x - lo_.x) / kStep), ny_ = int((hi.y - lo_.y) / kStep);
    QueryFilter solid{m.m_WhatIsGround, QueryFilter::Triggers::Ignore, nullptr};
    std::vector<char> open(size_t(nx_ * ny_));
    for (int j = 0; j < ny_; ++j)
      for (int i = 0; i < nx_; ++i)
        open[size_t(j * nx_ + i)] =
            physics2D::overlapPoint(sim_.world(), {lo_.x + (float(i) + 0.5f) * kStep, lo_.y + (float(j) + 0.5f) * kStep}, solid) == nullptr;
    // An open tile (its centre clear) is room enough for the player.
    auto fits = [&](int i, int j) { return i >= 0 && j >= 0 && i < nx_ && j < ny_ && open[size_t(j * nx_ + i)]; };
    field_ = std::make_unique<std::vector<float>>(size_t(nx_ * ny_), 1e9f);
    std::vector<float>& d = *field_;
    std::deque<int> q;
    const float goalY = place_.top + (above - 1) * w + tile + 0.2f;
    for (int j = 0; j < ny_; ++j)
      for (int i = 0; i < nx_; ++i)
        if (fits(i, j) && lo_.y + float(j) * kStep >= goalY) {
          d[size_t(j * nx_ + i)] = 0;
          q.push_back(j * nx_ + i);
        }
    const size_t goals = q.size();
    size_t openCount = 0;
    for (char c : open) openCount += c;
    while (!q.empty()) {
      const int k = q.front();
      q.pop_front();
      const int i = k % nx_, j = k / nx_;
      const int nb[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
      for (auto& n : nb) {
        const int a = i + n[0], b = j + n[1];
        if (!fits(a, b)) continue;
        float& t = d[size_t(b * nx_ + a)];
        if (t > d[size_t(k)] + 1) {
          t = d[size_t(k)] + 1;
          q.push_back(b * nx_ + a);
        }
      }
    }
    if (const char* t = std::getenv("SPIRE_BOT_TRACE"); t && std::atoi(t) >= 2) {
      // The field as text: # solid, . open but no way up from there, G the goal, a-z distance.
      size_t reached = 0;
      for (float x : d) reached += x < 1e9f;
      std::fprintf(stderr, "FIELD lo %.1f %.1f n %d x %d open %zu goals %zu reached %zu top %.1f left %.1f\n", lo_.x, lo_.y, nx_, ny_, openCount, goals, reached, place_.top, place_.left);
      for (int j = ny_ - 1; j >= 0; --j) {
        for (int i = 0; i < nx_; ++i) {
          float x = d[size_t(j * nx_ + i)];
          std::fputc(!open[size_t(j * nx_ + i)] ? '#' : x >= 1e9f ? '.' : x == 0 ? 'G' : char('a' + int(x / 8) % 26), stderr);
        }
        std::fputc('\n', stderr);
      }
    }
  }

  // Grid steps from the spot (the player's centre) to the way up, plus what earlier landings
  // there cost.
  float value(Vec2 at) const {
    if (!field_) return 1e9f;
    // The tile the body is in, and the one over it.
    float best = 1e9f;
    const int i = int(std::floor((at.x - lo_.x) / kStep)), j0 = int(std::floor((at.y - 0.45f - lo_.y) / kStep));
    for (int j = j0; j <= j0 + 1; ++j)
      if (i >= 0 && j >= 0 && i < nx_ && j < ny_) best = std::min(best, (*field_)[size_t(j * nx_ + i)]);
    if (best >= 1e9f) {
      // Outside the field: above it is the way up itself, elsewhere far off.
      if (at.y - 0.75f > place_.top + place_.w * (float(goalRow_ - place_.row) - 0.5f)) return -1;
      return 1e6f - at.y;
    }
    auto it = visits_.find(key(at));
    return best + (it == visits_.end() ? 0.0f : visitCost * float(it->second));
  }
  int64_t key(Vec2 at) const {
    return (int64_t(std::floor(at.x / visitTile)) << 32) ^ int64_t(uint32_t(int32_t(std::floor(at.y / visitTile))));
  }

  // What solid shapes the level has in the copied box now, as one number (tiles stream in and
  // out, and a cell's copy may move to another place).
  uint64_t shapesIn(World& world, const PlayerMovement& m) const {
    if (!field_ && shapes_ == 0 && hi_.x == 0 && hi_.y == 0) return 0;
    QueryFilter f{m.m_WhatIsGround | LayerMask::ofLayer(gameLayers::kHazard), QueryFilter::Triggers::Ignore, nullptr};
    uint64_t h = 1469598103934665603ull;
    physics2D::overlapBoxEach(world, (lo_ + hi_) * 0.5f, hi_ - lo_ + Vec2{4, 4}, 0, f, [&](Collider2D& c) {
      const Bounds2D b = c.bounds();
      for (uint64_t x : {uint64_t(reinterpret_cast<uintptr_t>(&c)), uint64_t(std::lround(b.center.x * 10)), uint64_t(std::lround(b.center.y * 10))})
        h = (h ^ x) * 1099511628211ull;
      return true;
    });
    return h;
  }

  // The movers near the player, for the rehearsals.
  void watchMovers(World&, const SceneObject& player) {
    const Vec2 p = player.transform().position().xy();
    sim_.movers.clear();
    for (const botMover& m : moversLast_)
      if (std::abs(m.pos.x - p.x) < 40 && std::abs(m.pos.y - p.y) < 30) sim_.movers.push_back(m);
  }

 public:
  // Called by observe's caller once a frame is read, so the movers seen last stay for choose.
  void endFrame() {
    moversLast_ = std::move(moversNow_);
    moversNow_.clear();
  }

 private:
  std::unordered_map<const void*, Vec2> seenAt_;
  std::vector<botMover> moversNow_, moversLast_;
  climbSim sim_;
  Vec2 hi_;
  uint64_t shapes_ = 0;
  int goalRow_ = -1 << 20;  // the row whose floor the field leads to
  const levelGenerator* generator_ = nullptr;
  cellPlace place_;
  Vec2 lo_;
  int nx_ = 0, ny_ = 0;
  std::unique_ptr<std::vector<float>> field_;
  std::unordered_map<int64_t, int> visits_;
  int tries_ = 0;
  float lastValue_ = 0, hereValue_ = 0;
  Vec2 expected_;
};

}  // namespace spire

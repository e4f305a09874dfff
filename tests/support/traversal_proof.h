#pragma once
// The traversal proof of the tile templates: for every template and room of the shipped tile
// sets, mirrored and not, and every pair of its openings the route planner can join through it
// (in from below or a side, out at the top or a side), it looks for presses and releases of the
// two inputs that take the game's player (the same template, controller and physics, in the
// climbing bot's rehearsal world) from the entry to the exit. The cell is placed as the
// generator places its copies, with a neighbour on each opening: the base template that opens
// only back towards it, so the player stands on real edges. A search goes best first over
// landings, nearest the exit by a distance through the open tiles; a way whose every move still
// lands the same a frame earlier or later is sound, one that does not is only "frame-perfect".
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <tuple>
#include <memory>
#include <queue>
#include <set>
#include <string>
#include <vector>

#include "generation/floor_planner.h"
#include "generation/level_generator.h"
#include "generation/level_generator_helper.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/queries.h"
#include "scenes/tower_parts.h"
#include "support/climb_sim.h"

namespace spire {

// One step of a way through: optionally turn, run on for `wait` frames, then a jump with a
// crouch of `crouch` frames (or a run off the edge, or a super jump), wall-jumping off any wall
// the player falls on.
struct proofMove {
  enum Kind { jump, drop, super } kind = jump;
  bool turn = false;
  int wait = 0, crouch = 1;
  bool superRight = false;  // which way a super jump leaves

  botMove toBot(bool facingRight) const {
    botMove m;
    m.wallJumps = 3;
    const bool ahead = turn ? !facingRight : facingRight;
    int at = 0;
    if (turn) {
      m.inputs = {{0, true, ahead}, {2, false, ahead}};
      at = 3;
      m.length = 2;
    }
    if (kind == drop) {
      m.afterAir = true;
    } else if (kind == super) {
      m.inputs.push_back({at, true, facingRight});
      m.inputs.push_back({at, true, !facingRight});
      m.inputs.push_back({at + 36, false, !superRight});
      m.inputs.push_back({at + 46, false, superRight});
      m.length = at + 46;
    } else {
      m.inputs.push_back({at + wait, true, ahead});
      m.inputs.push_back({at + wait + crouch, false, ahead});
      m.length = at + wait + crouch;
    }
    return m;
  }
  std::string text() const {
    std::string s = turn ? "turn " : "";
    if (kind == drop) return s + "drop";
    if (kind == super) return s + (superRight ? "super>" : "super<");
    return s + "w" + std::to_string(wait) + " j" + std::to_string(crouch);
  }
};

struct proofRow {
  std::string piece;  // template or room label, " (mirrored)" for the mirrored variant
  std::string entry, exit;
  bool reached = false;
  bool framePerfect = false;  // reached only with a move no frame either side repeats
  float seconds = 0;          // game time of the way found
  int tries = 0;              // moves rehearsed
  std::string inputs;         // the way found, move by move
};

class traversalProof {
 public:
  using H = levelGeneratorHelper;
  using O = openings;

  struct piece {
    std::string label;
    bool room = false;
    H::tile tile;                    // a template
    std::optional<H::room> roomData;  // a room
    bool flipped = false;
    // Plan cells it covers, relative to its origin cell (an even row), and what each opens.
    std::vector<std::pair<Vec2i, O>> cells;
  };

  // Tuning of the search.
  int maxExpansions = 30;   // landings searched on from, per pair
  float maxSeconds = 40;    // a way longer than this in game time is not followed further
  bool checkFrames = true;  // look for frame-perfect moves in each way found

  traversalProof() {
    scene_ = &world_.createScene("traversal proof");
    gen_ = &addTowerGenerator(*scene_);
    gen_->setEnabled(false);  // nothing streams here: cells are placed by hand
    gen_->loadTileSets();
    SceneObject& root = scene_->createObject("proof map");
    gen_->mapParent = Ref<SceneObject>(root);
    w_ = gen_->tileSize.x, h_ = gen_->tileSize.y;
    // The neighbours: base templates that open in just one direction.
    for (const H::tile& t : levelGenerator::allTiles[0])
      for (O d : kSix)
        if (t.open == d && !single_.count(int(d))) single_[int(d)] = t;
  }

  float cellWidth() const { return w_; }

  // Every template of the tile sets (the start tile too; the closed ones open nowhere and the
  // filler is not walked) and every room, each mirrored and not.
  std::vector<piece> pieces() {
    std::vector<piece> out;
    auto addTile = [&](const H::tile& t, const std::string& set) {
      if (t.open == O::none) return;
      SceneObject* o = t.obj.get();
      piece p;
      p.label = set + "/" + (o ? o->name() : "?") + (t.flipped ? " (mirrored)" : "");
      p.tile = t;
      p.flipped = t.flipped;
      p.cells = {{{0, 0}, t.open}};
      out.push_back(p);
    };
    addTile(gen_->startTile, "base");
    const char* sets[] = {"base", "stone", "garden"};
    for (size_t i = 0; i < levelGenerator::allTiles.size() && i < 3; ++i)
      for (const H::tile& t : levelGenerator::allTiles[i]) addTile(t, sets[i]);
    for (const H::room& r : gen_->roomBag.data)
      for (bool flip : {false, true}) {
        piece p;
        SceneObject* o = r.obj.get();
        p.label = std::string("rooms/") + (o ? o->name() : "?") + (flip ? " (mirrored)" : "");
        p.room = true;
        p.roomData = r;
        p.flipped = flip;
        // The footprint the route planner digs from an even origin row: two cells in the row
        // and the two over them that lean the way the room grows (right, or left mirrored).
        const int dir = flip ? -1 : 1;
        const Vec2i lo0{0, 0}, lo1{dir, 0};
        const Vec2i up0{flip ? -1 : 0, 1}, up1{flip ? -2 : 1, 1};
        const O outerLo = flip ? O::right : O::left, innerLo = flip ? O::left : O::right;
        // Where a half meets the outside beside the other row: the lower outer cell's top and
        // the upper inner cell's bottom.
        const O lowTop = flip ? O::topright : O::topleft, upBottom = flip ? O::bottomleft : O::bottomright;
        p.cells = {{lo0, O::bottomleft | O::bottomright | outerLo | lowTop},
                   {lo1, O::bottomleft | O::bottomright | innerLo},
                   {up0, O::topleft | O::topright | outerLo},
                   {up1, O::topleft | O::topright | innerLo | upBottom}};
        out.push_back(p);
      }
    return out;
  }

  // Proves every pair of the piece; `placeRow` gives each piece its own place in the proof world.
  std::vector<proofRow> prove(const piece& p, int placeRow) {
    std::vector<proofRow> rows;
    const Vec2i origin{2, placeRow * 6};  // even, far apart: copies of one piece never meet another's
    placed_.clear();
    place(p, origin);
    struct side {
      Vec2i cell;
      O dir;
      std::string name;
    };
    // A room's openings are named by the cell they belong to.
    static const char* const kRoomCells[4] = {"lower outer ", "lower inner ", "upper outer ", "upper inner "};
    std::vector<side> entries, exits;
    for (size_t ci = 0; ci < p.cells.size(); ++ci)
      for (O d : kSix) {
        const auto& [c, open] = p.cells[ci];
        const std::string name = (p.room && ci < 4 ? kRoomCells[ci] : "") + H::toString(d);
        if (!hasFlag(open, d)) continue;
        const Vec2i at{origin.x + c.x, origin.y + c.y};
        const Vec2i n = floorPlanner::moveCursor(at, d);
        bool inside = false;
        for (const auto& [c2, o2] : p.cells) inside = inside || (Vec2i{origin.x + c2.x, origin.y + c2.y} == n);
        if (inside) continue;
        placeNeighbour(n, H::invertOpening(d));
        if (d == O::bottomleft || d == O::bottomright || d == O::left || d == O::right) entries.push_back({n, d, name});
        if (d == O::topleft || d == O::topright || d == O::left || d == O::right) exits.push_back({n, d, name});
      }
    // Placed copies hand their new transforms to the physics world (it is never stepped).
    world_.getOrAddSystem<PhysicsWorld2D>().syncTransforms();
    // The copied box: the piece and its neighbours.
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (SceneObject* o : placed_)
      for (Collider2D* c : o->getComponentsInChildren<Collider2D>()) {
        const Bounds2D b = c->bounds();
        lo = {std::min(lo.x, b.center.x - b.extents.x), std::min(lo.y, b.center.y - b.extents.y)};
        hi = {std::max(hi.x, b.center.x + b.extents.x), std::max(hi.y, b.center.y + b.extents.y)};
      }
    sim_.copyLevel(world_, lo - Vec2{1, 1}, hi + Vec2{1, 1}, sim_.movement().m_WhatIsGround);
    lo_ = lo, hi_ = hi;
    buildOpen();
    if (std::getenv("SPIRE_PROOF_TRACE")) {
      std::fprintf(stderr, "PIECE %s box %.1f %.1f .. %.1f %.1f\n", p.label.c_str(), lo_.x, lo_.y, hi_.x, hi_.y);
      for (int j = ny_ - 1; j >= 0; --j) {
        for (int i = 0; i < nx_; ++i) std::fputc(open_[size_t(j * nx_ + i)] ? '.' : '#', stderr);
        std::fputc('\n', stderr);
      }
    }
    for (const side& in : entries)
      for (const side& out : exits) {
        if (in.cell == out.cell) continue;
        proofRow r;
        r.piece = p.label;
        r.entry = "in " + in.name;
        r.exit = "out " + out.name;
        search(in.cell, in.dir, out.cell, out.dir, r);
        rows.push_back(r);
      }
    for (SceneObject* o : placed_) world_.destroyImmediate(*o);
    placed_.clear();
    return rows;
  }

  climbSim& sim() { return sim_; }
  World& world() { return world_; }

 private:
  static constexpr float kTile = 1.28f;
  static constexpr O kSix[6] = {O::topright, O::right, O::bottomright, O::bottomleft, O::left, O::topleft};

  Vec3 cellPoint(Vec2i c) const {
    Vec3 p{w_ * float(c.x), h_ * float(c.y), 0};
    if (c.y % 2 != 0) p.x += w_ / 2;
    return p;
  }
  // A cell's left edge and top in the world (tiles hang from their top).
  float cellLeft(Vec2i c) const { return cellPoint(c).x + root().x; }
  float cellTop(Vec2i c) const { return cellPoint(c).y + root().y; }
  Vec3 root() const {
    SceneObject* r = gen_->mapParent.get();
    return r ? r->transform().position() : Vec3{};
  }

  void placeTile(const H::tile& t, Vec2i c) {
    SceneObject* tmpl = t.obj.get();
    if (!tmpl) return;
    SceneObject& copy = world_.instantiate(*tmpl, gen_->mapParent.get());
    copy.setActive(true);
    const Vec3 s = copy.transform().localScale();
    copy.transform().setLocalScale({s.x * gen_->mapScale, s.y * gen_->mapScale, s.z});
    H::tileInstance ti(t, false);
    ti.obj = Ref<SceneObject>(copy);
    gen_->moveTile(ti, cellPoint(c), {});
    placed_.push_back(&copy);
  }
  void place(const piece& p, Vec2i origin) {
    if (!p.room) {
      placeTile(p.tile, origin);
      return;
    }
    H::tileInstance ri;
    ri.roomData = p.roomData;
    ri.flipped = p.flipped;
    SceneObject* o = gen_->spawnRoom(ri);
    if (!o) return;
    ri.obj = Ref<SceneObject>(*o);
    gen_->moveTile(ri, cellPoint(origin), {});
    placed_.push_back(o);
  }
  void placeNeighbour(Vec2i c, O opening) {
    auto it = single_.find(int(opening));
    if (it != single_.end()) placeTile(it->second, c);
  }

  // Open tiles of the copied box (a tile whose centre is clear of every solid shape).
  void buildOpen() {
    nx_ = int((hi_.x - lo_.x) / kTile) + 1, ny_ = int((hi_.y - lo_.y) / kTile) + 1;
    open_.assign(size_t(nx_ * ny_), 0);
    QueryFilter solid{sim_.movement().m_WhatIsGround, QueryFilter::Triggers::Ignore, nullptr};
    for (int j = 0; j < ny_; ++j)
      for (int i = 0; i < nx_; ++i)
        open_[size_t(j * nx_ + i)] = physics2D::overlapPoint(sim_.world(), tileCentre(i, j), solid) == nullptr;
  }
  Vec2 tileCentre(int i, int j) const { return {lo_.x + (float(i) + 0.5f) * kTile, lo_.y + (float(j) + 0.5f) * kTile}; }

  // Whether the feet stand inside the exit cell: above its floor, inside its sides.
  bool inCell(Vec2i c, Vec2 feet) const {
    const float left = cellLeft(c), top = cellTop(c);
    return feet.x > left + kTile && feet.x < left + w_ - kTile && feet.y > top - h_ + kTile * 0.9f && feet.y < top - kTile;
  }

  void search(Vec2i inCellAt, O inDir, Vec2i outCellAt, O outDir, proofRow& row) {
    // The distance field to the exit cell.
    std::vector<float> d(size_t(nx_ * ny_), 1e9f);
    std::deque<int> q;
    for (int j = 0; j < ny_; ++j)
      for (int i = 0; i < nx_; ++i)
        if (open_[size_t(j * nx_ + i)] && inCell(outCellAt, tileCentre(i, j))) {
          d[size_t(j * nx_ + i)] = 0;
          q.push_back(j * nx_ + i);
        }
    while (!q.empty()) {
      const int k = q.front();
      q.pop_front();
      const int i = k % nx_, j = k / nx_;
      const int nb[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
      for (auto& n : nb) {
        const int a = i + n[0], b = j + n[1];
        if (a < 0 || b < 0 || a >= nx_ || b >= ny_ || !open_[size_t(b * nx_ + a)]) continue;
        if (d[size_t(b * nx_ + a)] > d[size_t(k)] + 1) {
          d[size_t(b * nx_ + a)] = d[size_t(k)] + 1;
          q.push_back(b * nx_ + a);
        }
      }
    }
    auto value = [&](Vec2 body) {
      const int i = int(std::floor((body.x - lo_.x) / kTile));
      const int j0 = int(std::floor((body.y - 0.45f - lo_.y) / kTile));
      float best = 1e9f;
      for (int j = j0; j <= j0 + 1; ++j)
        if (i >= 0 && j >= 0 && i < nx_ && j < ny_) best = std::min(best, d[size_t(j * nx_ + i)]);
      return best;
    };

    // Where the player comes in: on the ledge under the neighbour's top gap (in from below), or
    // on the neighbour's floor half a cell from the side gap (in from a side), facing either way.
    const float left = cellLeft(inCellAt), top = cellTop(inCellAt);
    std::vector<Vec2> drops;
    if (inDir == O::bottomleft || inDir == O::bottomright) {
      // The neighbour below opens up through its top-right (in at bottom left) or top-left gap.
      const float gx = inDir == O::bottomleft ? left + 14.5f * kTile : left + 4.5f * kTile;
      drops.push_back({gx + 0.6f, top - 4.0f * kTile + 1.2f});
    } else {
      const float gx = inDir == O::left ? left + w_ * 0.5f : left + w_ * 0.5f;
      drops.push_back({gx, top - h_ + kTile + 1.2f});
    }
    struct node {
      float v;
      int id;
      bool operator<(const node& o) const { return v > o.v; }
    };
    struct state {
      botPlayerState s;
      int parent = -1;
      proofMove mv;
      int frames = 0;
    };
    std::vector<state> states;
    std::priority_queue<node> open;
    std::set<std::tuple<int, int, bool>> seen;
    auto keyOf = [](const botPlayerState& s) {
      return std::make_tuple(int(std::floor(s.pos.x / 0.64f)), int(std::floor(s.pos.y / 0.64f)), s.facingRight);
    };
    int tries = 0;
    for (Vec2 at : drops)
      for (bool right : {true, false}) {
        botPlayerState s = sim_.standingAt(at, right);
        botMove settle;
        settle.length = 0;
        botOutcome o = sim_.play(s, settle, 120);
        ++tries;
        if (std::getenv("SPIRE_PROOF_TRACE")) {
          size_t openTiles = 0;
          for (char c : open_) openTiles += c;
          std::fprintf(stderr, "START %.1f %.1f -> %.1f %.1f landed %d frames %d; box %.1f %.1f .. %.1f %.1f open %zu of %zu\n", at.x, at.y,
                       o.end.x, o.end.y, o.landed, o.frames, lo_.x, lo_.y, hi_.x, hi_.y, openTiles, open_.size());
        }
        if (!o.landed) continue;
        if (!seen.insert(keyOf(o.state)).second) continue;
        states.push_back({o.state, -1, {}, 0});
        open.push({value(o.end), int(states.size()) - 1});
      }
    // A way found whose move is frame-perfect is kept in reserve, and the search goes on
    // without the landing that move made, for a way that does not need it.
    std::vector<char> dead;
    auto isDead = [&](int k) {
      for (; k >= 0; k = states[size_t(k)].parent)
        if (size_t(k) < dead.size() && dead[size_t(k)]) return true;
      return false;
    };
    auto chainOf = [&](int k) {
      std::vector<int> chain;
      for (; states[size_t(k)].parent >= 0; k = states[size_t(k)].parent) chain.push_back(k);
      std::reverse(chain.begin(), chain.end());
      return chain;
    };
    // The first move of the way that only works to the frame, or -1.
    std::map<int, bool> fragileState;
    auto firstFragile = [&](int k) {
      if (!checkFrames) return -1;
      for (int c : chainOf(k)) {
        auto it = fragileState.find(c);
        if (it == fragileState.end()) {
          const state& st = states[size_t(c)];
          const bool f = st.mv.kind == proofMove::jump && fragile(states[size_t(st.parent)].s, st.mv, value(st.s.pos.xy()), outCellAt, value);
          tries += 4;
          it = fragileState.emplace(c, f).first;
        }
        if (it->second) return c;
      }
      return -1;
    };
    int found = -1, reserve = -1, expansions = 0;
    while (!open.empty() && found < 0 && expansions < maxExpansions) {
      const node n = open.top();
      open.pop();
      if (isDead(n.id)) continue;
      ++expansions;
      const state from = states[size_t(n.id)];
      for (const proofMove& mv : movesFrom()) {
        botOutcome o = sim_.play(from.s, mv.toBot(from.s.facingRight), 240);
        ++tries;
        if (!o.landed || o.hurt) continue;
        const int frames = from.frames + o.frames;
        if (inCell(outCellAt, {o.end.x, o.end.y - 0.75f})) {
          states.push_back({o.state, n.id, mv, frames});
          const int k = int(states.size()) - 1;
          const int bad = firstFragile(k);
          if (bad < 0) {
            found = k;
            break;
          }
          if (reserve < 0) reserve = k;
          dead.resize(states.size(), 0);
          dead[size_t(bad)] = 1;
          if (isDead(n.id)) break;
          continue;
        }
        if (float(frames) / 60.0f > maxSeconds) continue;
        if (!seen.insert(keyOf(o.state)).second) continue;
        states.push_back({o.state, n.id, mv, frames});
        open.push({value(o.end) + float(frames) / 600.0f, int(states.size()) - 1});
      }
    }
    row.tries = tries;
    if (found < 0) found = reserve;
    if (found < 0) return;
    row.reached = true;
    row.framePerfect = found == reserve;
    row.seconds = float(states[size_t(found)].frames) / 60.0f;
    for (int k : chainOf(found)) {
      const state& st = states[size_t(k)];
      row.inputs += (row.inputs.empty() ? "" : ", ") + st.mv.text();
      if (std::getenv("SPIRE_PROOF_TRACE"))
        std::fprintf(stderr, "  %s -> %.1f %.1f (tile %d, %d)\n", st.mv.text().c_str(), st.s.pos.x, st.s.pos.y,
                     int(std::floor((st.s.pos.x - lo_.x) / kTile)), int(std::floor((st.s.pos.y - 0.75f - lo_.y) / kTile)));
      if (row.framePerfect && fragileState.count(k) && fragileState[k]) row.inputs += "!";
    }
  }

  // A move is fragile when no variant a frame earlier or later (its wait, then its crouch) gets
  // as near the exit (within two tiles of the way) as it does.
  template <class Value>
  bool fragile(const botPlayerState& from, const proofMove& mv, float reached, Vec2i exitCell, const Value& value) {
    std::vector<proofMove> variants;
    for (int dw : {-1, 1})
      if (mv.wait + dw >= 0) {
        proofMove v = mv;
        v.wait += dw;
        variants.push_back(v);
      }
    for (int dc : {-1, 1})
      if (mv.crouch + dc >= 1) {
        proofMove v = mv;
        v.crouch += dc;
        variants.push_back(v);
      }
    for (const proofMove& v : variants) {
      botOutcome o = sim_.play(from, v.toBot(from.facingRight), 240);
      if (o.landed && !o.hurt && (inCell(exitCell, {o.end.x, o.end.y - 0.75f}) || value(o.end) <= reached + 2)) return false;
    }
    return true;
  }

  static const std::vector<proofMove>& movesFrom() {
    static const std::vector<proofMove> moves = [] {
      std::vector<proofMove> m;
      for (bool turn : {false, true}) {
        for (int wait : {0, 6, 12, 20, 30, 44})
          for (int crouch : {1, 8, 14, 22}) {
            proofMove j;
            j.turn = turn, j.wait = wait, j.crouch = crouch;
            m.push_back(j);
          }
        proofMove d;
        d.kind = proofMove::drop, d.turn = turn;
        m.push_back(d);
      }
      for (bool right : {false, true}) {
        proofMove s;
        s.kind = proofMove::super, s.superRight = right;
        m.push_back(s);
      }
      return m;
    }();
    return moves;
  }

  World world_;
  Scene* scene_ = nullptr;
  levelGenerator* gen_ = nullptr;
  float w_ = 0, h_ = 0;
  std::map<int, H::tile> single_;
  std::vector<SceneObject*> placed_;
  climbSim sim_;
  Vec2 lo_, hi_;
  int nx_ = 0, ny_ = 0;
  std::vector<char> open_;
};

}  // namespace spire

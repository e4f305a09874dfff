// Treasure: grid points clear of a tile's shape in the tile's own frame, big treasure chances and
// the list order they leave, and collecting.
#include <gtest/gtest.h>

#include <cmath>

#include "core/game_manager.h"
#include "generation/big_treasure_location.h"
#include "generation/treasure_generator.h"
#include "generation/treasure_item.h"
#include "platform/core/world.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/composite_collider2d.h"
#include "platform/physics/polygon_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/particle_system.h"

namespace spire {
namespace {

// A world with a treasure generator that knows a single kind of treasure, so a random choice of
// kind cannot change a result. The coin template sits under an inactive holder, which keeps it
// inactive in the hierarchy while copies can be made from it.
struct Treasure {
  World world;
  treasureGenerator* gen = nullptr;
  SceneObject* coin = nullptr;
  Treasure() {
    world.createScene("tower");
    SceneObject& holder = world.createObject("templates");
    holder.setActive(false);
    coin = &world.createObject("coin", &holder);
    coin->addComponent<treasureItem>();
    gen = &world.createObject("treasure").addComponent<treasureGenerator>();
    gen->treasures = {Ref<SceneObject>(coin)};
  }
  // A 25.6-unit tile whose collider is the given squares (x0, y0, side), under a tile object.
  CompositeCollider2D& tile(std::vector<std::array<float, 3>> squares, bool mirrored = false) {
    SceneObject& t = world.createObject("tile");
    // The mirror is on the tile object, not on the collider's own object, so the paths keep the
    // same numbers in the collider's frame whether or not the tile is mirrored.
    if (mirrored) t.transform().setLocalScale({-1, 1, 1});
    SceneObject& c = world.createObject("collision", &t);
    auto& poly = c.addComponent<PolygonCollider2D>();
    poly.setUsedByComposite(true);
    poly.setPathCount(static_cast<int>(squares.size()));
    for (size_t i = 0; i < squares.size(); ++i) {
      const auto [x, y, s] = squares[i];
      poly.setPath(static_cast<int>(i), {{x, y}, {x + s, y}, {x + s, y + s}, {x, y + s}});
    }
    // The composite is added last, when the polygon is already marked for it and has all its
    // paths.
    return c.addComponent<CompositeCollider2D>();
  }
};

// Distance from a point to an axis-aligned square.
float squareDistance(Vec2 p, std::array<float, 3> sq) {
  // The middle 0 wins when the point lies within the square's span on that axis, so a point inside
  // the square has distance 0. For the square {10, 10, 3}, x = 14 gives max(-4, 0, 1) = 1 and x =
  // 11 gives max(-1, 0, -2) = 0.
  const float dx = std::max({sq[0] - p.x, 0.0f, p.x - (sq[0] + sq[2])});
  const float dy = std::max({sq[1] - p.y, 0.0f, p.y - (sq[1] + sq[2])});
  return std::sqrt(dx * dx + dy * dy);
}

TEST(Treasure, OneShapeGetsNothing) {
  Treasure t;
  CompositeCollider2D& col = t.tile({{0, 0, 25.6f}});
  // Even a repeat chance of 1 places nothing here: the single square fills the whole box, and the
  // call reports false.
  EXPECT_FALSE(t.gen->placeTreasureOnGrid(col, 1.0f));
  EXPECT_EQ(col.object().childCount(), 0u);
}

TEST(Treasure, GridPointsTouchingTheTilesShapeAreNeverUsed) {
  Treasure t;
  const std::vector<std::array<float, 3>> squares = {{0, 0, 4}, {21.6f, 21.6f, 4}, {10, 10, 3}};
  CompositeCollider2D& col = t.tile(squares);
  const std::vector<Vec2> free = t.gen->freeGridPoints(col);
  // The grid spans the box inset by the border: 6 x 4 points from (2.56, 2.56) to (23.04, 23.04).
  int expected = 0;
  for (int r = 0; r < 4; ++r)
    for (int j = 0; j < 6; ++j) {
      // Columns are 4.096 apart and rows about 6.827. The point (6.656, 2.56) is 2.656 from the
      // first square and stays free, while (14.848, 9.387) is about 1.95 from the third and drops
      // out. Four points touch a square, which leaves 20.
      const Vec2 p{2.56f + 20.48f / 5 * j, 2.56f + 20.48f / 3 * r};
      bool touches = false;
      for (const auto& sq : squares) touches |= squareDistance(p, sq) <= 2.56f;
      expected += touches ? 0 : 1;
    }
  EXPECT_EQ(static_cast<int>(free.size()), expected);
  // Guards the test itself: if no grid point touched a square, the comparison above would pass
  // without any filtering.
  EXPECT_LT(expected, 24);
  for (Vec2 p : free)
    for (const auto& sq : squares) EXPECT_GT(squareDistance(p, sq), 2.56f);

  // With every repeat taken, ten treasures land on free points as children of the collider.
  EXPECT_TRUE(t.gen->placeTreasureOnGrid(col, 1.0f));
  ASSERT_EQ(col.object().childCount(), 10u);
  for (const auto& c : col.object().children()) {
    const Vec3 lp = c->transform().localPosition();
    bool onFree = false;
    // Free points are in the collider's frame and the treasures are its children, so local
    // positions can be compared directly.
    for (Vec2 p : free) onFree |= std::abs(p.x - lp.x) < 1e-4f && std::abs(p.y - lp.y) < 1e-4f;
    EXPECT_TRUE(onFree);
  }
}

TEST(Treasure, AMirroredTileGetsTheSamePointsMirroredWithIt) {
  Treasure t;
  // The two squares are not symmetric about the middle of the box, so points worked out in world
  // space would differ from the plain tile's.
  const std::vector<std::array<float, 3>> squares = {{0, 0, 8}, {18, 14, 7}};
  const std::vector<Vec2> plain = t.gen->freeGridPoints(t.tile(squares));
  CompositeCollider2D& mirrored = t.tile(squares, true);
  EXPECT_EQ(t.gen->freeGridPoints(mirrored), plain);
  // With repeat chance 0 exactly one treasure is placed.
  t.gen->placeTreasureOnGrid(mirrored, 0.0f);
  ASSERT_EQ(mirrored.object().childCount(), 1u);
  SceneObject& coin = *mirrored.object().child(0);
  // Placed in the tile's own frame, so the tile's mirror carries it across, and its size is kept.
  const Vec3 lp = coin.transform().localPosition();
  const Vec3 wp = coin.transform().position();
  EXPECT_NEAR(wp.x, -lp.x, 1e-4f);
  // The absolute value is taken because the tile's mirror can leave the sign negative; only the
  // size matters here.
  EXPECT_NEAR(std::abs(coin.transform().lossyScale().x), 1.0f, 1e-5f);
}

TEST(Treasure, BigTreasureChanceGrowsWithTheRowsSinceItLastAppeared) {
  struct Case {
    int row;
    int minWins, maxWins;  // out of 1000 draws
  };
  // The range {10, 20} is counted in rows since lastFloor: 10 rows give chance 0, 15 give (15 -
  // 10) / (20 - 10) = 0.5, and from 20 on it is certain. At 0.5 the spread over 1000 draws is
  // about 16 wins, so the bounds of 50 either side leave some three times that.
  for (Case c : {Case{10, 0, 0}, Case{15, 450, 550}, Case{20, 1000, 1000}, Case{30, 1000, 1000}}) {
    SCOPED_TRACE(c.row);
    Treasure t;
    t.gen->bigTreasures = {{Ref<SceneObject>(t.coin), {10, 20}, 0}};
    int wins = 0;
    for (int i = 0; i < 1000; ++i) {
      // Put back before each draw, so that a row number recorded by an earlier win cannot shorten
      // the distance and lower the chance.
      t.gen->bigTreasures[0].lastFloor = 0;
      wins += t.gen->selectBigTreasure(c.row) ? 1 : 0;
    }
    EXPECT_GE(wins, c.minWins);
    EXPECT_LE(wins, c.maxWins);
  }
}

TEST(Treasure, TheWinnerMovesToTheNextToLastPlace) {
  Treasure t;
  std::vector<SceneObject*> kinds;
  for (const char* n : {"a", "b", "c"}) kinds.push_back(&t.world.createObject(n));
  auto big = [&](int k, bool certain) {
    // At row 50 with lastFloor 0, the range {0, 1} is long passed and always wins, while {1000,
    // 2000} has not begun and never does. This takes chance out of the order check.
    return treasureGenerator::bigTreasure{Ref<SceneObject>(kinds[static_cast<size_t>(k)]),
                                          certain ? Vec2{0, 1} : Vec2{1000, 2000}, 0};
  };
  struct Case {
    std::vector<std::pair<int, bool>> list;
    std::string order;  // after one selection at row 50
  };
  // The winner is taken out and put back before the last remaining entry. In the third case all
  // are certain and the first, a, wins: b, c remain and a goes before c, giving "bac". In the
  // fourth only c can win and goes before b, giving "acb". With two entries the winner ends up
  // first.
  const Case cases[] = {
      {{{0, true}, {1, true}}, "ab"},
      {{{0, false}, {1, true}}, "ba"},
      {{{0, true}, {1, true}, {2, true}}, "bac"},
      {{{0, false}, {1, false}, {2, true}}, "acb"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.order);
    t.gen->bigTreasures.clear();
    for (auto [k, certain] : c.list) t.gen->bigTreasures.push_back(big(k, certain));
    ASSERT_NE(t.gen->selectBigTreasure(50), nullptr);
    std::string order;
    for (const auto& b : t.gen->bigTreasures) order += b.templateObject->name();
    EXPECT_EQ(order, c.order);
  }
}

TEST(Treasure, BigTreasureGoesToTheTilesMarker) {
  Treasure t;
  t.gen->bigTreasures = {{Ref<SceneObject>(t.coin), {0, 1}, 0}};
  SceneObject& tile = t.world.createObject("tile");
  SceneObject& marker = t.world.createObject("marker", &tile);
  marker.addComponent<bigTreasureLocation>();
  t.gen->placeBigTreasure(tile.transform(), 5);
  EXPECT_EQ(marker.childCount(), 1u);
  EXPECT_EQ(t.gen->bigTreasures[0].lastFloor, 5);
  SceneObject& plain = t.world.createObject("plain tile");
  // Row 9 is 4 rows after row 5, so the draw would be certain again; only the lack of a marker
  // stops it. lastFloor must then stay at 5, or a tile that shows nothing would restart the wait.
  t.gen->placeBigTreasure(plain.transform(), 9);
  EXPECT_EQ(plain.childCount(), 0u);
  EXPECT_EQ(t.gen->bigTreasures[0].lastFloor, 5);
}

TEST(Treasure, OnlyThePlayerCollects) {
  World world;
  world.createScene("tower");
  gameManager& rules = world.createObject("rig").addComponent<gameManager>();
  rules.temporarySkip = true;
  SceneObject& item = world.createObject("coin");
  treasureItem& coin = item.addComponent<treasureItem>();
  coin.score = 5;
  item.addComponent<CircleCollider2D>().setIsTrigger(true);
  SceneObject& other = world.createObject("crate");
  Collider2D& crate = other.addComponent<BoxCollider2D>();
  SceneObject& hero = world.createObject("hero");
  hero.setTag("Player");
  Collider2D& player = hero.addComponent<BoxCollider2D>();

  // The handler is called directly, so no physics contact is needed. The frame after it gives a
  // wrongly requested removal time to happen before the check.
  coin.onTriggerEnter(crate);
  world.frame(1.0f / 60);
  EXPECT_EQ(rules.score, 0);
  ASSERT_FALSE(item.destroyed());
  coin.onTriggerEnter(player);
  // The coin still exists until the next frame, so the handler itself has to ignore the second
  // call; otherwise the score would be 10.
  coin.onTriggerEnter(player);  // a second collider of the player in the same step
  EXPECT_EQ(rules.score, 5);
  world.frame(1.0f / 60);
  EXPECT_EQ(world.find("coin"), nullptr);
}

TEST(Treasure, ATakenTreasureSparklesWhereItStoodUntilTheLastParticleIsGone) {
  World world;
  world.createScene("tower");
  gameManager& rules = world.createObject("rig").addComponent<gameManager>();
  rules.temporarySkip = true;
  SceneObject& holder = world.createObject("templates");
  holder.setActive(false);
  SceneObject& sparkle = world.createObject("sparkle", &holder);
  auto& ps = sparkle.addComponent<ParticleSystem>();
  // A looping system would keep emitting, and the copy would never run out of particles.
  ps.looping = false;
  ps.duration = 0.1f;
  ps.startLifetime = MinMaxCurve(0.4f);
  SceneObject& item = world.createObject("coin");
  item.transform().setPosition({3, 7, 0});
  treasureItem& coin = item.addComponent<treasureItem>();
  coin.sparkle = Ref<SceneObject>(sparkle);
  SceneObject& hero = world.createObject("hero");
  hero.setTag("Player");
  coin.onTriggerEnter(hero.addComponent<BoxCollider2D>());
  world.frame(1.0f / 60);
  const SceneObject* played = nullptr;
  for (ParticleSystem* p : world.findObjectsOfType<ParticleSystem>())
    if (&p->object() != &sparkle) played = &p->object();
  ASSERT_TRUE(played) << "a copy of the sparkle plays";
  EXPECT_EQ(played->transform().position().x, 3);
  EXPECT_EQ(played->transform().position().y, 7);
  // The template's holder is inactive, so a copy left under it would not play.
  EXPECT_TRUE(played->activeInHierarchy());
  // Duration 0.1 s plus lifetime 0.4 s is 30 frames at 60 per second; with the frame above, 41
  // have run.
  for (int i = 0; i < 40; ++i) world.frame(1.0f / 60);
  int left = 0;
  // Searches afresh instead of using played, which may point to an object that is gone by now.
  for (ParticleSystem* p : world.findObjectsOfType<ParticleSystem>()) left += &p->object() != &sparkle;
  EXPECT_EQ(left, 0) << "gone after its duration and lifetime";
  EXPECT_FALSE(sparkle.destroyed()) << "the template stays";
}

TEST(Treasure, ThePlayerFallingThroughACoinCollectsItInThePhysicsStep) {
  World world;
  world.createScene("tower");
  gameManager& rules = world.createObject("rig").addComponent<gameManager>();
  rules.temporarySkip = true;
  SceneObject& tile = world.createObject("tile");
  SceneObject& item = world.createObject("coin", &tile);
  item.addComponent<treasureItem>().score = 3;
  item.addComponent<CircleCollider2D>().setIsTrigger(true);
  SceneObject& hero = world.createObject("hero");
  hero.setTag("Player");
  hero.transform().setPosition({0, 4, 0});
  hero.addComponent<Rigidbody2D>();
  hero.addComponent<BoxCollider2D>();
  // Here the contact has to come from the physics step as the body falls from y = 4. The loop ends
  // at the first score and gives up after two seconds, so a missed contact fails instead of
  // hanging.
  for (int i = 0; i < 120 && rules.score == 0; ++i) world.frame(1.0f / 60);
  EXPECT_EQ(rules.score, 3);
  // The score changes at the contact, but the coin leaves the tile only once another frame has
  // run.
  world.frame(1.0f / 60);
  EXPECT_EQ(tile.childCount(), 0u);
}

}  // namespace
}  // namespace spire

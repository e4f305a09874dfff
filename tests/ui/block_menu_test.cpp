/*
 * Checks the menus made of flying blocks, from their pure layout arithmetic up to whole menus in a
 * world. The arithmetic tests come first and need no world; the block menu tests share a fixture
 * that builds one menu, still switched off, from the tower menus' templates. Those tests set the
 * grid, times and buttons, start a transition, step the world by hand and compare each block with
 * the places the menu worked out for it. The last two tests build worlds of their own for the
 * rotating button and the stacked menu.
 */
#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/math/quat.h"
#include "platform/render/render_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "scenes/tower_menus.h"
#include "ui/block_button_rotator.h"
#include "ui/block_layout.h"
#include "ui/block_menu.h"
#include "ui/move_on_click.h"
#include "ui/stacked_menu.h"

namespace spire {
namespace {

// Wider than tall, so a swapped x and y shows up in every expected place below.
constexpr Vec2 kBlock{100, 50};

TEST(BlockLayout, FourByThreeBricksAndWhereEachRowLeaves) {
  const Vec2i grid{4, 3};
  const float screen = 960;
  // One expected row: y is where it rests, hiddenY where it leaves to, and shift how far its
  // bricks are pushed sideways. With a 960 high screen the two lower rows go down by one screen
  // height (-960) and the top row goes up to one and a half (1440). The middle row is shifted by
  // 50, half a block, which gives the brick pattern.
  struct Row { int row; float y, hiddenY, shift; };
  // Integer halves: columns start at -2 blocks, rows at -1; the middle row rounds to even (down).
  for (const Row& r : {Row{0, -50, -960, 0}, Row{1, 0, -960, 50}, Row{2, 50, 1440, 0}}) {
    SCOPED_TRACE(r.row);
    for (int col = 0; col < 4; ++col) {
      Vec3 shown = blockLayout::shownPosition(kBlock, grid, col, r.row);
      Vec3 hidden = blockLayout::hiddenPosition(kBlock, grid, col, r.row, screen);
      EXPECT_FLOAT_EQ(shown.x, 100 * (col - 2) + r.shift);
      EXPECT_FLOAT_EQ(shown.y, r.y);
      EXPECT_FLOAT_EQ(shown.z, 0);
      // Blocks leave straight up or down, so x is the same at both ends, the brick shift included.
      EXPECT_FLOAT_EQ(hidden.x, shown.x);
      EXPECT_FLOAT_EQ(hidden.y, r.hiddenY);
    }
  }
}

TEST(BlockLayout, FlightStartsAtTheBottomLeftAndTakesTwoFifthsOfTheTime) {
  const Vec2i grid{4, 3};
  EXPECT_FLOAT_EQ(blockLayout::blockDelay(grid, 0, 0), 0);
  // The expected sum equals (2/4)² + (1/3)², column and row each taken as a share of the grid.
  EXPECT_FLOAT_EQ(blockLayout::blockDelay(grid, 2, 1), 0.25f + 1.0f / 9);
  // Shown with transitionTime 1: hidden (1) at the start, home (0) at 0.4 s.
  EXPECT_FLOAT_EQ(blockLayout::flightFraction(0, 1, 0, true), 1);
  EXPECT_FLOAT_EQ(blockLayout::flightFraction(0.2f, 1, 0, true), 0.5f);
  EXPECT_FLOAT_EQ(blockLayout::flightFraction(0.4f, 1, 0, true), 0);
  EXPECT_FLOAT_EQ(blockLayout::flightFraction(0.2f, 1, 0, false), 0.5f);
  EXPECT_FLOAT_EQ(blockLayout::flightFraction(0.1f, 1, 0.5f, true), 1) << "a later block waits";
}

// A screen canvas holding one block menu built from the tower menus' templates.
class BlockMenuTest : public ::testing::Test {
 protected:
  // The holder and the menu object are both switched off before anything is put on them, so the
  // templates stay idle and a test can set the menu's fields before it is shown. Each test adds
  // its own grid and buttons.
  void SetUp() override {
    Scene& scene = world.createScene("menus");
    SceneObject& root = scene.createObject("canvas");
    root.addComponent<RectTransform>();
    root.addComponent<Canvas>();
    SceneObject& holder = scene.createObject("templates", &root);
    holder.addComponent<RectTransform>();
    holder.setActive(false);
    templates = addBlockTemplates(scene, holder, kBlock);
    menuObject = &scene.createObject("menu", &root);
    menuObject->addComponent<RectTransform>();
    menuObject->setActive(false);
    menu = &menuObject->addComponent<blockMenu>();
    menu->blockSize = kBlock;
    menu->block = templates.block;
    menu->buttonBlock = templates.buttonBlock;
  }
  float screenHeight() { return RenderSystem::defaultScreenSize().y; }
  // Goes through the grid row by row from the bottom. A cell's places are at column + row * width
  // in blockPos, so cell (3, 2) of a 4 wide grid is entry 11. Cells for which blockAt gives
  // nothing are passed over, as a wide button leaves such cells. The rotation must be back to
  // identity for hidden blocks too.
  void expectAllAt(bool shown) {
    for (int i = 0; i < menu->gridSize.y; ++i)
      for (int j = 0; j < menu->gridSize.x; ++j)
        if (SceneObject* b = menu->blockAt(j, i)) {
          SCOPED_TRACE(testing::Message() << "cell " << j << "," << i);
          size_t c = size_t(j + i * menu->gridSize.x);
          Vec3 want = shown ? menu->blockPos[c].shown : menu->blockPos[c].hidden;
          EXPECT_EQ(b->transform().localPosition(), want);
          EXPECT_EQ(b->transform().localRotation(), Quat::identity());
        }
  }

  // Holds the objects that menuObject and menu point into, so neither pointer may be used after it
  // is gone. GoogleTest makes a new fixture for each test, so no blocks carry over.
  World world;
  blockTemplates templates;
  SceneObject* menuObject = nullptr;
  blockMenu* menu = nullptr;
};

TEST_F(BlockMenuTest, WideButtonsReplaceTheBlocksTheyCoverAndCellsWrap) {
  menu->gridSize = {4, 3};
  blockMenu::button wide;
  wide.name = "PLAY";
  wide.pos = {1, 0};
  // 250 over blocks of 100 covers two and a half cells, and the half counts as a full one: columns
  // 1, 2 and 3 lose their plain blocks.
  wide.customSize = {250, 50};
  blockMenu::button wrapped;
  wrapped.name = "QUIT";
  wrapped.pos = {5, -1};  // column 1 of the top row
  menu->buttons = {wide, wrapped};
  menu->spawnBlocks();

  ASSERT_NE(menu->spawnedBlocks[0].get(), nullptr);
  for (int col : {1, 2, 3}) EXPECT_EQ(menu->spawnedBlocks[size_t(col)].get(), nullptr) << col;
  SceneObject* play = menu->blockAt(1, 0);
  ASSERT_NE(play, nullptr);
  EXPECT_EQ(play->getComponentInChildren<UiText>(true)->text, "PLAY");
  EXPECT_EQ(play->getComponent<RectTransform>()->sizeDelta, (Vec2{250, 50}));
  // The position {5, -1} wraps on both axes: 5 becomes column 1 of 4, and -1 becomes row 2 of 3.
  SceneObject* quit = menu->blockAt(1, 2);
  ASSERT_NE(quit, nullptr);
  EXPECT_EQ(quit->getComponentInChildren<UiText>(true)->text, "QUIT");
  // spawnedBlocks holds plain blocks only, so the button's cell is empty here although blockAt
  // finds the button. The next cell keeps its block, since this button has no custom size.
  EXPECT_EQ(menu->spawnedBlocks[size_t(1 + 2 * 4)].get(), nullptr);
  EXPECT_NE(menu->spawnedBlocks[size_t(2 + 2 * 4)].get(), nullptr);
  EXPECT_EQ(menu->blockPos[size_t(1 + 2 * 4)].hidden.y, 1.5f * screenHeight());
  // The plain blocks are drawn behind the buttons.
  EXPECT_LT(menu->spawnedBlocks[0]->siblingIndex(), play->siblingIndex());

  // A pressed plain block flies to its hidden place on its own.
  SceneObject* plain = menu->spawnedBlocks[0].get();
  menuObject->setActive(true);
  menu->showInstant(true);
  // No frame runs after the click, so the block must be in its hidden place as soon as click()
  // returns.
  plain->getComponent<Button>()->click();
  EXPECT_EQ(plain->transform().localPosition(), menu->blockPos[0].hidden);
}

TEST_F(BlockMenuTest, FliesInOnRealTimeWhileTheGameIsFrozen) {
  menu->gridSize = {4, 3};
  menu->transitionTime = 1;
  // With a time scale of 0 scaled time stands still, so the blocks move only if the menu counts
  // unscaled frame time.
  world.setTimeScale(0);
  menu->showAnimation(true);
  SceneObject* first = menu->blockAt(0, 0);
  SceneObject* last = menu->blockAt(3, 2);
  const float dt = 0.05f;
  for (int i = 0; i < 6; ++i) world.frame(dt);  // 0.3 s
  EXPECT_LT(first->transform().localPosition().y, menu->blockPos[0].shown.y) << "rising from below";
  EXPECT_NE(first->transform().localRotation(), Quat::identity()) << "still turning";
  for (int i = 0; i < 2; ++i) world.frame(dt);  // 0.4 s: home
  EXPECT_NEAR(first->transform().localPosition().y, menu->blockPos[0].shown.y, 1e-3);
  // The top right block has the longest delay of the grid, so it is still on its way when the
  // first one is home.
  EXPECT_NE(last->transform().localPosition(), menu->blockPos[11].shown);
  for (int i = 0; i < 12; ++i) world.frame(dt);  // 1.0 s: the loop still runs to just past it
  world.frame(dt);
  world.frame(dt);
  EXPECT_TRUE(menuObject->activeSelf());
  expectAllAt(true);
}

TEST_F(BlockMenuTest, LateBlocksEndExactlyInPlaceAndHidingDeactivates) {
  // An 8 x 8 wall: the top-right block starts after a delay above 1.5 and could not arrive in time.
  menu->gridSize = {8, 8};
  menu->transitionTime = 0.5f;
  ASSERT_GT(blockLayout::blockDelay(menu->gridSize, 7, 7), 1.5f);
  menu->showAnimation(true);
  // 40 frames are about 0.67 s, past the transition time of 0.5 s but well short of the last
  // block's delay. That block is in place only because the end of the transition puts it there.
  for (int i = 0; i < 40; ++i) world.frame(1.0f / 60);
  expectAllAt(true);

  menu->showAnimation(false);
  for (int i = 0; i < 40; ++i) world.frame(1.0f / 60);
  EXPECT_FALSE(menuObject->activeSelf());
  expectAllAt(false);
}

TEST_F(BlockMenuTest, ShowInstantHidesInTheSameFrame) {
  menu->gridSize = {4, 3};
  menu->showAnimation(true);
  for (int i = 0; i < 90; ++i) world.frame(1.0f / 60);
  // No frame runs between this call and the checks, so both the switching off and the move to the
  // hidden places must happen inside it.
  menu->showInstant(false);
  EXPECT_FALSE(menuObject->activeSelf());
  expectAllAt(false);
}

TEST_F(BlockMenuTest, ClearDestroysEveryBlockAndLeavesTheMenuOn) {
  menu->gridSize = {2, 2};
  blockMenu::button b;
  b.name = "OK";
  menu->buttons = {b};
  menu->spawnBlocks();
  menu->Clear();
  // SetUp left the object switched off and this test never switches it on, so the menu's own calls
  // have to.
  EXPECT_TRUE(menuObject->activeSelf());
  EXPECT_EQ(menuObject->childCount(), 0u);
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) EXPECT_EQ(menu->blockAt(j, i), nullptr);
}

TEST(BlockButtonRotator, SlowNearItsZeroAngleFastBeyond) {
  // Speeds run from 20 to 360 with limits of 30 and 60 degrees. Up to 30 degrees from zero the
  // speed is 20, then it climbs over the next 60 degrees: at 60 it is halfway, 20 + 340 / 2 = 190,
  // and from 90 on it is 360. Angles count by their shortest distance to zero, so 340 acts as 20
  // and -300 as 60.
  struct Case { float angle, speed; };
  for (const Case& c : {Case{0, 20}, Case{-30, 20}, Case{30, 20}, Case{60, 190}, Case{90, 360},
                        Case{180, 360}, Case{340, 20}, Case{200, 360}, Case{-300, 190}}) {
    SCOPED_TRACE(c.angle);
    EXPECT_NEAR(blockButtonRotator::speedAt(c.angle, {20, 360}, 30, 60), c.speed, 1e-3);
  }
  World world;
  SceneObject& o = world.createObject("button");
  auto& r = o.addComponent<blockButtonRotator>();
  r.rotationSpeed = {20, 360};
  world.frame(0.1f);
  // At angle 0 the slow speed applies: 20 degrees a second for 0.1 s is 2. From 120 the full speed
  // adds 36, giving 156.
  EXPECT_NEAR(o.transform().eulerAngles().y, 2, 1e-3);
  o.transform().setLocalEulerAngles({0, 120, 0});
  world.frame(0.1f);
  EXPECT_NEAR(o.transform().eulerAngles().y, 156, 1e-2);
}

// A stack of three button blocks (one disabled) in a layout group of a screen canvas.
TEST(StackedMenu, CapturesItsPlacesOnceAndGathersBackToThem) {
  World world;
  world.random().reseed(7);
  Scene& scene = world.createScene("stack");
  SceneObject& root = scene.createObject("canvas");
  root.addComponent<RectTransform>();
  root.addComponent<Canvas>();
  SceneObject& holder = scene.createObject("templates", &root);
  holder.addComponent<RectTransform>();
  holder.setActive(false);
  blockTemplates t = addBlockTemplates(scene, holder, {200, 90});
  SceneObject& column = scene.createObject("column", &root);
  column.addComponent<RectTransform>().sizeDelta = {300, 500};
  auto& group = column.addComponent<VerticalLayoutGroup>();
  group.spacing = 10;
  SceneObject& menuObject = scene.createObject("stacked menu", &root);
  menuObject.setActive(false);  // configured first, built when switched on
  auto& menu = menuObject.addComponent<stackedMenu>();
  menu.buttonBlock = t.buttonBlock;
  menu.layoutGroup = Ref<VerticalLayoutGroup>(group);
  menu.xOffset = {0, 40};
  menu.randomRotation = {-10, 10};
  menu.zOffset = {0, 5};
  menu.animationOffset = 400;
  menu.transitionTime = 0.5f;
  menu.buttons.resize(3);
  menu.buttons[0].name = "PLAY";
  menu.buttons[1].name = "HIDDEN";
  menu.buttons[1].enabled = false;
  menu.buttons[2].name = "OPTIONS";

  // A second generator with the world's seed foretells the menu's random draws. It matches only
  // while nothing else draws from the world's generator before the buttons are spawned, and while
  // each enabled button draws width, turn and depth in that order. The disabled button draws
  // nothing.
  Random expected;
  expected.reseed(7);
  menuObject.setActive(true);
  world.frame(1.0f / 60);  // creation spawned, the layout stacks
  ASSERT_EQ(menu.spawnedButtons.size(), 2u);
  EXPECT_EQ(column.childCount(), 2u);
  for (size_t i : {size_t(0), size_t(2)}) {
    SCOPED_TRACE(i);
    // spawnedButtons is keyed by the index in buttons, so the disabled one leaves a gap: keys 0
    // and 2, not 0 and 1.
    SceneObject* b = menu.spawnedButtons.at(i).get();
    ASSERT_NE(b, nullptr);
    float w = 200 + expected.rangeFloat(0, 40);
    float turn = expected.rangeFloat(-10, 10);
    float depth = expected.rangeFloat(0, 5);
    EXPECT_FLOAT_EQ(b->getComponent<RectTransform>()->sizeDelta.x, w);
    EXPECT_NEAR(Quat::angle(b->transform().localRotation(), Quat::euler(0, turn, 0)), 0, 1e-2);
    EXPECT_FLOAT_EQ(b->transform().localPosition().z, -depth);
    EXPECT_EQ(b->getComponentInChildren<UiText>(true)->text, menu.buttons[i].name);
  }

  // Read before hide(), which records the places as it starts; afterwards the buttons move away
  // and this position is lost.
  Vec3 stacked = menu.spawnedButtons.at(0)->transform().position();
  menu.hide();
  Vec3 captured[3] = {menu.buttons[0].originalPos, {}, menu.buttons[2].originalPos};
  EXPECT_NE(captured[0], (Vec3{0, 0, 0}));
  EXPECT_EQ(captured[0], stacked);
  EXPECT_EQ(menu.buttons[1].originalPos, (Vec3{0, 0, 0})) << "a disabled button has no place";
  for (int i = 0; i < 120; ++i) world.frame(1.0f / 60);
  // The layout group has to be off while the buttons are away, or it would stack them again. It is
  // on again once show() has finished.
  EXPECT_FALSE(group.enabled());
  EXPECT_GT(Vec3::distance(menu.spawnedButtons.at(0)->transform().position(), captured[0]), 1);

  // The buttons are now far from their places, so recording again here would make show() gather
  // them in the wrong spot.
  menu.hide();  // hidden again: the places stay the first ones
  EXPECT_EQ(menu.buttons[0].originalPos, captured[0]);
  menu.show();
  for (int i = 0; i < 120; ++i) world.frame(1.0f / 60);
  EXPECT_TRUE(group.enabled());
  for (size_t i : {size_t(0), size_t(2)}) {
    Vec3 p = menu.spawnedButtons.at(i)->transform().position();
    EXPECT_NEAR(Vec3::distance(p, captured[i]), 0, 1e-3) << i;
  }

  menu.Reset();
  EXPECT_EQ(column.childCount(), 2u);
  EXPECT_EQ(menu.buttons[0].originalPos, (Vec3{0, 0, 0})) << "captured again at the next hide";
}

}  // namespace
}  // namespace spire

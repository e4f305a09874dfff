#include "scenes/tower_menus.h"

#include <functional>
#include <optional>
#include <string>

#include "platform/core/asset_paths.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/render/texture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "scenes/scene_parts.h"
#include "ui/block_menu.h"
#include "ui/menu_manager.h"
#include "ui/move_on_click.h"

namespace spire {
namespace {

constexpr Vec2 kBlockSize = kMenuBlockSize;
const Rgba kLabel{0.95f, 0.94f, 0.9f, 1};

std::optional<Sprite> menuSprite(const char* file) {
  auto tex = Texture::load(assets::path(std::string("images/menu/") + file));
  if (!tex) return std::nullopt;
  return Sprite::fromTexture(tex);
}

UiText& addLabel(Scene& scene, SceneObject& parent, const std::string& text, int size) {
  SceneObject& o = scene.createObject("label", &parent);
  placeRect(o, {0, 0}).stretch();
  auto& t = o.addComponent<UiText>();
  t.text = text;
  t.font = kGameFont;
  t.fontSize = size;
  t.bold = true;
  t.color = kLabel;
  return t;
}

// Bricks put odd rows half a block to the right, so a wall's own origin sits left of the
// centre of what it covers by this much.
float wallShift(Vec2i grid) {
  float left = -kBlockSize.x * float(grid.x / 2), right = kBlockSize.x * (float(grid.x - grid.x / 2) + 0.5f);
  return (left + right) * 0.5f;
}

// A title over a menu: part of the menu's object, so it comes and goes with the menu.
void addTitle(Scene& scene, SceneObject& menu, Vec2i grid, const std::string& text, float y) {
  SceneObject& o = scene.createObject("title", &menu);
  placeRect(o, {520, 70}, {0.5f, 0.5f}, {0.5f, 0.5f}, {wallShift(grid), y});
  UiText& t = addLabel(scene, o, text, 50);
  t.color = {1, 0.86f, 0.45f, 1};
}

blockMenu::button wideButton(const char* label, int row, std::function<void(menuManager&)> act,
                             Ref<menuManager> mm) {
  blockMenu::button b;
  b.name = label;
  // Three blocks wide in a shifted row: centred on the wall, one plain block to its right.
  b.pos = {0, row};
  b.customSize = {kBlockSize.x * 3, kBlockSize.y};
  b.action.add([mm, act] {
    if (menuManager* m = mm.get()) act(*m);
  });
  return b;
}

}  // namespace

blockTemplates addBlockTemplates(Scene& scene, SceneObject& holder, Vec2 blockSize) {
  blockTemplates out;
  // Bricks are placed by their left edge, so a wide button grows to the right over the blocks
  // it replaces.
  const Vec2 pivot{0, 0.5f};

  SceneObject& block = scene.createObject("block", &holder);
  placeRect(block, blockSize, {0.5f, 0.5f}, pivot);
  auto& img = block.addComponent<Image>();
  img.sprite = menuSprite("block.png");
  auto& press = block.addComponent<Button>();
  press.targetGraphic = Ref<Graphic>(img);
  press.navigable = false;  // a gamepad moves between the menu's buttons, not the wall's stones
  auto& mover = block.addComponent<moveOnClick>();
  Ref<moveOnClick> moverRef(mover);
  press.onClick.add([moverRef] {
    if (moveOnClick* m = moverRef.get()) m->Move();
  });
  out.block = Ref<SceneObject>(block);

  SceneObject& button = scene.createObject("button block", &holder);
  placeRect(button, blockSize, {0.5f, 0.5f}, pivot);
  auto& face = button.addComponent<Image>();
  face.sprite = menuSprite("button.png");
  button.addComponent<Button>().targetGraphic = Ref<Graphic>(face);
  addLabel(scene, button, "", 30);
  out.buttonBlock = Ref<SceneObject>(button);
  return out;
}

blockMenu& addBlockWall(Scene& scene, SceneObject& parent, const char* name, Vec2i grid, float y,
                   const blockTemplates& t) {
  SceneObject& o = scene.createObject(name, &parent);
  placeRect(o, {0, 0}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-wallShift(grid), y});
  auto& menu = o.addComponent<blockMenu>();
  menu.blockSize = kBlockSize;
  menu.gridSize = grid;
  menu.block = t.block;
  menu.buttonBlock = t.buttonBlock;
  menu.transitionTime = 0.8f;
  o.setActive(false);
  return menu;
}

menuManager& addTowerMenus(Scene& scene) {
  SceneObject& root = scene.createObject("Menus");
  placeRect(root, {});
  auto& canvas = root.addComponent<Canvas>();
  canvas.sortingOrder = 20;  // over the HUD (10)
  SceneObject& holder = scene.createObject("templates", &root);
  placeRect(holder, {});
  holder.setActive(false);
  blockTemplates templates = addBlockTemplates(scene, holder, kBlockSize);

  auto& manager = root.addComponent<menuManager>();
  Ref<menuManager> mm(manager);

  // In-game group: the pause button in the top-right corner.
  SceneObject& game = scene.createObject("GAME", &root);
  placeRect(game, {}).stretch();
  SceneObject& pause = scene.createObject("pause button", &game);
  placeRect(pause, {80, 80}, {1, 1}, {1, 1}, {-18, -18});
  auto& pauseImage = pause.addComponent<Image>();
  pauseImage.sprite = menuSprite("pause.png");
  auto& pauseButton = pause.addComponent<Button>();
  pauseButton.targetGraphic = Ref<Graphic>(pauseImage);
  pauseButton.onClick.add([mm] {
    if (menuManager* m = mm.get()) m->openMenu();
  });

  // Menu group: a dimming veil, the pause menu and the game-over menu.
  SceneObject& menus = scene.createObject("MENU", &root);
  placeRect(menus, {}).stretch();
  SceneObject& veil = scene.createObject("veil", &menus);
  placeRect(veil, {}).stretch();
  veil.addComponent<Image>().color = {0.03f, 0.03f, 0.06f, 0.6f};

  blockMenu& pauseMenu = addBlockWall(scene, menus, "pause menu", {4, 7}, -20, templates);
  Ref<blockMenu> pauseRef(pauseMenu);
  addTitle(scene, pauseMenu.object(), {4, 7}, "PAUSED", 7 * kBlockSize.y * 0.5f + 40);
  pauseMenu.buttons.push_back(wideButton("RESUME", 5, [pauseRef](menuManager& m) { m.closeMenu(pauseRef.get()); }, mm));
  pauseMenu.buttons.push_back(wideButton("RESTART", 3, [](menuManager& m) { m.reloadLevel(); }, mm));
  pauseMenu.buttons.push_back(wideButton("MAIN MENU", 1, [](menuManager& m) { m.loadScene("mainMenu"); }, mm));

  blockMenu& overMenu = addBlockWall(scene, menus, "game over menu", {4, 5}, -150, templates);
  overMenu.buttons.push_back(wideButton("RETRY", 3, [](menuManager& m) { m.reloadLevel(); }, mm));
  overMenu.buttons.push_back(wideButton("MAIN MENU", 1, [](menuManager& m) { m.loadScene("mainMenu"); }, mm));
  SceneObject& plaque = scene.createObject("score", &overMenu.object());
  placeRect(plaque, {480, 200}, {0.5f, 0.5f}, {0.5f, 0.5f}, {wallShift({4, 5}), 5 * kBlockSize.y * 0.5f + 130});
  plaque.addComponent<Image>().sprite = menuSprite("plaque.png");
  auto& score = plaque.addComponent<UiText>();
  score.font = kGameFont;
  score.fontSize = 30;
  score.bold = true;
  score.color = kLabel;
  score.lineSpacing = 1.1f;
  plaque.setActive(false);
  addTitle(scene, overMenu.object(), {4, 5}, "GAME OVER", 5 * kBlockSize.y * 0.5f + 275);

  // The water notice sits outside both groups, over them: it stays up over a pause menu, low
  // on the screen where the water comes from and no menu reaches.
  SceneObject& water = scene.createObject("water notification", &root);
  placeRect(water, {480, 96}, {0.5f, 0}, {0.5f, 0}, {0, 36});
  water.addComponent<Image>().sprite = menuSprite("water.png");
  UiText& waterText = addLabel(scene, water, "THE WATER IS RISING!", 30);
  waterText.color = Rgba::white();
  water.setActive(false);

  manager.GAME = Ref<SceneObject>(game);
  manager.MENU = Ref<SceneObject>(menus);
  manager.mainMenu = pauseRef;
  manager.gameOverMenu = Ref<blockMenu>(overMenu);
  manager.allMenus = {pauseRef, Ref<blockMenu>(overMenu)};
  manager.scoreDisplay = Ref<UiText>(score);
  manager.waterNotification = Ref<SceneObject>(water);
  return manager;
}

}  // namespace spire

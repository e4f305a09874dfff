#include "scenes/main_menu_scene.h"

#include <functional>
#include <string>
#include <vector>

#include <SDL2/SDL.h>

#include "audio/audio_manager.h"
#include "audio/options_menu_manager.h"
#include "audio/volume_setting.h"
#include "core/circle_wipe.h"
#include "core/scene_loader.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/tween.h"
#include "platform/ui/ui_system.h"
#include "scenes/audio_parts.h"
#include "scenes/scene_parts.h"
#include "scenes/tower_menus.h"
#include "ui/android_settings.h"
#include "platform/render/open_url.h"
#include "ui/block_menu.h"
#include "ui/main_menu_screen.h"
#include "ui/on_off_switch.h"
#include "ui/orientation_placement.h"
#include "platform/core/asset_paths.h"
#include "platform/physics/box_collider2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "scenes/creature_parts.h"
#include "view/stage_framing.h"
#include "worldmap/main_menu_tower_rotation.h"

namespace spire {

namespace {

constexpr Vec2 kBlockSize = kMenuBlockSize;
const Rgba kBackground{0.07f, 0.06f, 0.09f, 1};
const Rgba kGold{1, 0.86f, 0.45f, 1};
const Rgba kPale{0.95f, 0.94f, 0.9f, 1};
const Rgba kTrack{0.22f, 0.2f, 0.27f, 1};
const Rgba kFill{0.85f, 0.66f, 0.3f, 1};

UiText& addText(Scene& scene, SceneObject& parent, const std::string& text, int size, Vec2 at, Rgba color,
                Vec2 anchor = {0.5f, 0.5f}) {
  SceneObject& o = scene.createObject("text", &parent);
  placeRect(o, {500, float(size) * 1.6f}, anchor, {0.5f, 0.5f}, at);
  auto& t = o.addComponent<UiText>();
  t.text = text;
  t.font = kGameFont;
  t.fontSize = size;
  t.bold = true;
  t.color = color;
  return t;
}

blockMenu::button wallButton(const char* label, int row, std::function<void()> act) {
  blockMenu::button b;
  b.name = label;
  b.pos = {0, row};
  b.customSize = {kBlockSize.x * 3, kBlockSize.y};
  b.action.add([act = std::move(act)] {
    audioManager::playSound("menu click");
    act();
  });
  return b;
}

// A plain button with a text on it, for the options rows.
Button& addSmallButton(Scene& scene, SceneObject& parent, const char* name, const std::string& label, Vec2 size,
                       Vec2 at) {
  SceneObject& o = scene.createObject(name, &parent);
  placeRect(o, size, {0.5f, 0.5f}, {0.5f, 0.5f}, at);
  auto& img = o.addComponent<Image>();
  img.color = kTrack;
  auto& b = o.addComponent<Button>();
  b.targetGraphic = Ref<Graphic>(img);
  SceneObject& t = scene.createObject("label", &o);
  placeRect(t, {}).stretch();
  auto& text = t.addComponent<UiText>();
  text.text = label;
  text.font = kGameFont;
  text.fontSize = 20;
  text.bold = true;
  text.color = kPale;
  return b;
}

volumeSetting& addVolumeRow(Scene& scene, SceneObject& panel, const char* name, const char* label, float y,
                            settingValues type) {
  addText(scene, panel, label, 20, {0, y + 34}, kPale);
  SceneObject& o = scene.createObject(name, &panel);
  placeRect(o, {360, 36}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, y});
  o.addComponent<Image>().color = kTrack;
  auto& slider = o.addComponent<Slider>();
  SceneObject& fill = scene.createObject("fill", &o);
  placeRect(fill, {});
  fill.addComponent<Image>().color = kFill;
  slider.fillRect = Ref<RectTransform>(fill.getComponent<RectTransform>());
  SceneObject& handle = scene.createObject("handle", &o);
  placeRect(handle, {20, 44});
  handle.addComponent<Image>().color = kPale;
  slider.handleRect = Ref<RectTransform>(handle.getComponent<RectTransform>());
  auto& v = o.addComponent<volumeSetting>();
  v.slider = Ref<Slider>(slider);
  v.volumeType = type;
  return v;
}

// A switch row: its name, then ON and OFF; the lamp between them is the tween (open = on).
onOffSwitch& addSwitchRow(Scene& scene, SceneObject& panel, const char* label, const char* onLabel,
                          const char* offLabel, float y) {
  addText(scene, panel, label, 20, {0, y + 34}, kPale);
  SceneObject& row = scene.createObject(label, &panel);
  placeRect(row, {360, 40}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, y});
  Button& on = addSmallButton(scene, row, "on", onLabel, {150, 40}, {-105, 0});
  Button& off = addSmallButton(scene, row, "off", offLabel, {150, 40}, {105, 0});
  // The lamp slides under the chosen side and lights up there.
  SceneObject& lamp = scene.createObject("lamp", &row);
  placeRect(lamp, {150, 6}, {0.5f, 0.5f}, {0.5f, 0.5f}, {105, -26});
  lamp.addComponent<Image>().color = kFill;
  auto& tween = lamp.addComponent<UiTween>();
  tween.closedPosition = {105, -26};
  tween.openPosition = {-105, -26};
  tween.duration = 0.15f;
  auto& sw = row.addComponent<onOffSwitch>();
  sw.onTrigger = Ref<UiTween>(tween);
  sw.onButton = Ref<Button>(on);
  sw.offButton = Ref<Button>(off);
  return sw;
}

// The level (or the field) returns here when it is left.
void play(World& world, const char* scene) {
  sceneLoader::setPreviousScene(world);
  sceneLoader::loadScene(world, scene);
}

void quit() {
  debugLog::info("mainMenu: quit");
  // The window's loop ends on SDL's quit event; a headless run has no loop to end.
  if (SDL_WasInit(SDL_INIT_EVENTS)) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
  }
}

bool desktop() {
#if defined(__ANDROID__) || defined(__EMSCRIPTEN__)
  return false;
#else
  return true;
#endif
}

// The stage in the world: a ledge of the tower's bricks with its top at y = 0 from -12 to 12,
// the tower standing on it at x = 0 and three walkers in the player's looks walking along it.
constexpr float kLedgeHalf = 12, kBrick = 1.28f;
constexpr float kTowerHeight = 196.0f / 16;  // the logo's tower, 196 art pixels at 16 a unit
// Not one of the layers creatures feel as ground, so the walkers walk through the tower's foot.
constexpr int kPropLayer = 5;
const Rect kStage{-kLedgeHalf, -kBrick, 2 * kLedgeHalf, kBrick + kTowerHeight + 0.5f};

// Returns the stage's objects, hidden while the options are open.
std::vector<Ref<SceneObject>> addStage(Scene& scene, Camera& camera) {
  auto& framing = camera.object().addComponent<stageFraming>();
  framing.stage = kStage;
  // Portrait: between the title and the menu wall, the width of the screen. Landscape: the left
  // half under the title, the wall standing in the right half.
  framing.portraitRegion = {0.02f, 0.5f, 0.96f, 0.3f};
  framing.landscapeRegion = {0.02f, 0.06f, 0.46f, 0.72f};

  Sprite brick;
  brick.texture = Texture::load(assets::path("tilesets/tower.png"));
  if (brick.texture) brick.texture->filter = FilterMode::Point;
  brick.rect = Rect{16, 0, 16, 16};
  brick.pixelsPerUnit = 12.5f;
  SceneObject& ledge = scene.createObject("ledge");
  ledge.transform().setPosition({0, -kBrick / 2, 0});
  ledge.addComponent<BoxCollider2D>().setSize({2 * kLedgeHalf, kBrick});
  auto& ledgeLook = ledge.addComponent<SpriteRenderer>();
  ledgeLook.sprite = brick;
  ledgeLook.drawMode = SpriteDrawMode::Tiled;
  ledgeLook.size = {2 * kLedgeHalf, kBrick};
  ledgeLook.sortingOrder = 10;

  // The boot logo's tower without its title, turning about its foot.
  SceneObject& tower = scene.createObject("menu tower");
  tower.setLayer(kPropLayer);
  auto& towerLook = tower.addComponent<SpriteRenderer>();
  auto logo = Texture::load(assets::path("images/logo.png"));
  if (logo) logo->filter = FilterMode::Point;
  towerLook.sprite.texture = logo;
  towerLook.sprite.rect = Rect{64, 0, 128, 196};
  towerLook.sprite.pixelsPerUnit = 16;
  towerLook.sprite.pivot = {0.5f, 8.0f / 196};  // the shadow at its foot sits on the ledge
  // The tower is grabbed above the walkers' heads, so a tap at its foot still reaches them.
  auto& grip = tower.addComponent<BoxCollider2D>();
  grip.setIsTrigger(true);
  grip.setSize({6, kTowerHeight - 3});
  grip.setOffset({0, 3 + (kTowerHeight - 3) / 2});
  auto& tilt = tower.addComponent<mainMenuTowerRotation>();
  tilt.rotationAmount = 40;  // a drag to the screen's edge leans it about 20 degrees

  std::vector<Ref<SceneObject>> stage{Ref<SceneObject>(ledge), Ref<SceneObject>(tower)};
  for (float x : {-8.0f, -3.5f, 6.0f}) {
    SceneObject& w = addMenuWalker(scene, nullptr, {x, 1.5f, 0});
    if (auto* look = w.getComponentInChildren<SpriteRenderer>(true)) look->sortingOrder = 20;
    stage.emplace_back(w);
  }
  return stage;
}

void buildMainMenu(Scene& scene) {
  Camera& camera = addMainCamera(scene, 5, kBackground);
  // Every change of scene goes through the wipe, and the wipe needs a camera to draw on.
  camera.addPostEffect<circleWipe>();
  const std::vector<Ref<SceneObject>> stage = addStage(scene, camera);

  SceneObject& root = scene.createObject("Menu");
  placeRect(root, {});
  root.addComponent<Canvas>();
  root.addComponent<androidSettings>().col = kBackground;
  SceneObject& holder = scene.createObject("templates", &root);
  placeRect(holder, {});
  holder.setActive(false);
  blockTemplates templates = addBlockTemplates(scene, holder, kBlockSize);

  auto& screen = root.addComponent<mainMenuScreen>();
  auto& options = root.addComponent<optionsMenuManager>();
  Ref<optionsMenuManager> optionsRef(options);
  Ref<mainMenuScreen> screenRef(screen);

  // The title and the menu wall: hidden while the options are open.
  SceneObject& front = scene.createObject("front", &root);
  placeRect(front, {}).stretch();
  SceneObject& title = scene.createObject("title", &front);
  placeRect(title, {520, 200}, {0.5f, 1}, {0.5f, 1}, {0, -40});
  auto& titlePlace = title.addComponent<orientationPlacement>();
  titlePlace.portraitAnchor = {0.5f, 1};
  titlePlace.portraitPosition = {0, -30};
  titlePlace.landscapeAnchor = {0.25f, 1};
  titlePlace.landscapePosition = {0, -30};
  addText(scene, title, "SPIRE", 70, {0, -50}, kGold, {0.5f, 1});
  addText(scene, title, "Climb before the water does.", 20, {0, -120}, kPale, {0.5f, 1});

  const int rows = desktop() ? 6 : 5;
  // Portrait: the wall stands at the foot of the screen; landscape: in the right half.
  SceneObject& wallPlace = scene.createObject("wall place", &front);
  placeRect(wallPlace, {});
  auto& place = wallPlace.addComponent<orientationPlacement>();
  place.portraitAnchor = {0.5f, 0};
  place.portraitPosition = {0, 20 + rows * kBlockSize.y / 2};
  place.landscapeAnchor = {0.72f, 0.5f};
  place.landscapePosition = {0, -20};
  blockMenu& wall = addBlockWall(scene, wallPlace, "buttons", {4, rows}, 0, templates);
  int row = rows - 2;
  // The world map shows where the road goes on, with the next location open.
  wall.buttons.push_back(wallButton("PLAY", row--, [screenRef] {
    if (auto* s = screenRef.get()) play(s->world(), "worldMap");
  }));
  wall.buttons.push_back(wallButton("OPTIONS", row--, [optionsRef] {
    if (auto* o = optionsRef.get()) {
      o->activateMenu(true);
      if (auto* m = o->optionsMenu.get()) mainMenuScreen::selectFirstButton(*m);
    }
  }));
  wall.buttons.push_back(wallButton("WEBSITE", row--, [screenRef] {
    if (auto* s = screenRef.get()) openURL(s->projectPage);
  }));
  if (desktop()) wall.buttons.push_back(wallButton("QUIT", row--, [] { quit(); }));

  // The options: rows on a panel above their own wall of SAVE, RESET and BACK.
  SceneObject& panel = scene.createObject("options", &root);
  placeRect(panel, {}).stretch();
  addText(scene, panel, "OPTIONS", 50, {0, -70}, kGold, {0.5f, 1});
  SceneObject& rowsObj = scene.createObject("option rows", &panel);
  placeRect(rowsObj, {400, 400}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 190});
  volumeSetting& music = addVolumeRow(scene, rowsObj, "music volume", "MUSIC", 150, settingValues::musicVolume);
  volumeSetting& sfx = addVolumeRow(scene, rowsObj, "sound volume", "SOUND EFFECTS", 50, settingValues::sfxVolume);
  onOffSwitch& saver = addSwitchRow(scene, rowsObj, "BATTERY SAVER", "SAVER ON", "SAVER OFF", -50);
  onOffSwitch& marks = addSwitchRow(scene, rowsObj, "SHOW PRESSES", "SHOW ON", "SHOW OFF", -150);

  blockMenu& optionsWall = addBlockWall(scene, panel, "option buttons", {4, 4}, -200, templates);
  optionsWall.buttons.push_back(wallButton("SAVE", 2, [optionsRef] {
    if (auto* o = optionsRef.get()) o->saveSettings();
  }));
  optionsWall.buttons.push_back(wallButton("RESET", 1, [optionsRef] {
    if (auto* o = optionsRef.get()) o->resetSaveFile();
  }));
  Ref<blockMenu> wallRef(wall);
  optionsWall.buttons.push_back(wallButton("BACK", 0, [optionsRef, wallRef] {
    if (auto* o = optionsRef.get()) o->activateMenu(false);
    if (auto* m = wallRef.get()) mainMenuScreen::selectFirstButton(*m);
  }));
  // Active under the hidden panel: the wall builds itself (hidden) when the panel first shows,
  // before show() flies it in, so its first hide does not race the fly-in.
  optionsWall.object().setActive(true);
  panel.setActive(false);

  options.optionObjects = {Ref<SceneObject>(panel)};
  options.otherObjects = {Ref<SceneObject>(front)};
  options.otherObjects.insert(options.otherObjects.end(), stage.begin(), stage.end());
  options.optionsMenu = Ref<blockMenu>(optionsWall);
  options.toggles = {{Ref<onOffSwitch>(saver), gameSettings::batterySaver},
                     {Ref<onOffSwitch>(marks), gameSettings::buttonPressIndicator}};
  options.volumes = {Ref<volumeSetting>(music), Ref<volumeSetting>(sfx)};

  screen.menu = Ref<blockMenu>(wall);
  addAudioManager(scene, sceneMusic::menu);
}

}  // namespace

void registerMainMenuScene(SceneRegistry& registry) { registry.add("mainMenu", buildMainMenu); }

}  // namespace spire

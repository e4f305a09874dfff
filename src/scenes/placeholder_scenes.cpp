#include "scenes/placeholder_scenes.h"

#include <string>

#include <SDL2/SDL.h>

#include "audio/audio_manager.h"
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
#include "platform/ui/ui_system.h"
#include "scenes/audio_parts.h"
#include "scenes/scene_parts.h"
#include "scenes/tower_menus.h"
#include "ui/block_menu.h"

namespace spire {

namespace {

constexpr Vec2 kBlockSize = kMenuBlockSize;
const Rgba kBackground{0.07f, 0.06f, 0.09f, 1};
const Rgba kGold{1, 0.86f, 0.45f, 1};
const Rgba kPale{0.95f, 0.94f, 0.9f, 1};

// Logs its scene's name on start and brings its wall of blocks in with the first button chosen,
// so Submit (Return, Space, gamepad A) works at once and a pointer can tap any button.
class placeholderScene : public Behaviour<placeholderScene> {
 public:
  std::string sceneName;
  Ref<blockMenu> menu;

  void start() override {
    debugLog::info("scene \"" + sceneName + "\" (placeholder)");
    blockMenu* m = menu.get();
    if (!m) return;
    m->showAnimation(true);
    if (UiSystem* ui = world().system<UiSystem>())
      if (SceneObject* first = m->firstButton())
        if (auto* b = first->getComponentInChildren<Button>()) ui->select(b);
  }
};

UiText& addText(Scene& scene, SceneObject& parent, const std::string& text, int size, Vec2 at, Rgba color) {
  SceneObject& o = scene.createObject("text", &parent);
  placeRect(o, {520, float(size) * 1.6f}, {0.5f, 0.5f}, {0.5f, 0.5f}, at);
  auto& t = o.addComponent<UiText>();
  t.text = text;
  t.font = kGameFont;
  t.fontSize = size;
  t.bold = true;
  t.color = color;
  return t;
}

struct menuButton {
  const char* label;
  int row;
  std::function<void(World&)> act;
};

// A canvas with a title, a line under it and a block wall of three-block-wide buttons, the
// same stones the level's menus are made of.
void buildPlaceholder(Scene& scene, const std::string& name, const std::string& title, const std::string& line,
                      Vec2i grid, const std::vector<menuButton>& buttons) {
  Camera& camera = addMainCamera(scene, 5, kBackground);
  // Every change of scene goes through the wipe, and the wipe needs a camera to draw on.
  camera.addPostEffect<circleWipe>();

  SceneObject& root = scene.createObject("Menu");
  placeRect(root, {});
  root.addComponent<Canvas>();
  SceneObject& holder = scene.createObject("templates", &root);
  placeRect(holder, {});
  holder.setActive(false);
  blockTemplates templates = addBlockTemplates(scene, holder, kBlockSize);

  addText(scene, root, title, 70, {0, 300}, kGold);
  addText(scene, root, line, 20, {0, 230}, kPale);

  blockMenu& menu = addBlockWall(scene, root, "buttons", grid, -120, templates);
  for (const menuButton& def : buttons) {
    blockMenu::button b;
    b.name = def.label;
    b.pos = {0, def.row};
    b.customSize = {kBlockSize.x * 3, kBlockSize.y};
    Ref<SceneObject> owner(root);
    b.action.add([owner, act = def.act] {
      if (SceneObject* o = owner.get()) {
        audioManager::playSound("menu click");
        act(o->world());
      }
    });
    menu.buttons.push_back(std::move(b));
  }

  auto& marker = root.addComponent<placeholderScene>();
  marker.sceneName = name;
  marker.menu = Ref<blockMenu>(menu);
  addAudioManager(scene, sceneMusic::menu);
}

void play(World& world) {
  // The level returns here when it is won.
  sceneLoader::setPreviousScene(world);
  sceneLoader::loadScene(world, "tower0");
}

void playField(World& world) {
  sceneLoader::setPreviousScene(world);
  sceneLoader::loadScene(world, "field0-0");
}

void quit(World&) {
  debugLog::info("mainMenu: quit");
  // The window's loop ends on SDL's quit event; a headless run has no loop to end.
  if (SDL_WasInit(SDL_INIT_EVENTS)) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
  }
}

}  // namespace

void registerPlaceholderScenes(SceneRegistry& registry) {
  if (!registry.has("mainMenu"))
    registry.add("mainMenu", [](Scene& scene) {
      buildPlaceholder(scene, "mainMenu", "SPIRE", "Climb before the water does.", {4, 5},
                       {{"PLAY", 3, play}, {"FIELD", 2, playField}, {"QUIT", 1, quit}});
    });
}

}  // namespace spire

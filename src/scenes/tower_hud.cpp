#include "scenes/tower_hud.h"

#include <string>

#include "core/game_manager.h"
#include "platform/core/asset_paths.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text.h"
#include "platform/render/texture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/tween.h"
#include "scenes/scene_parts.h"
#include "ui/game_state_visuals.h"
#include "ui/health_display.h"
#include "audio/play_sound_on_start.h"
#include "effects/keep_unmirrored.h"
#include "ui/score_object.h"
#include "ui/screen_water.h"
#include "ui/touch_controls.h"
#include "scenes/press_marks.h"

namespace spire {

namespace {

Sprite hudSprite(const char* name, float pixelsPerUnit = 100, Vec2 pivot = {0.5f, 0.5f}) {
  return Sprite::fromTexture(Texture::load(assets::path(std::string("images/hud/") + name + ".png")), pixelsPerUnit, pivot);
}

// Pixel art (hearts, meters): drawn at a whole number of canvas units per pixel, point-sampled.
Sprite hudPixels(const char* name) {
  Sprite s = hudSprite(name);
  if (s.texture) s.texture->filter = FilterMode::Point;
  return s;
}

UiText& label(Scene& scene, SceneObject& parent, const char* name, Vec2 pos, Vec2 size, int fontSize, TextAnchor align) {
  SceneObject& o = scene.createObject(name, &parent);
  placeRect(o, size, {0, 1}, {0, 1}, pos);
  auto& t = o.addComponent<UiText>();
  t.font = kGameFont;
  t.fontSize = fontSize;
  t.bold = true;
  t.alignment = align;
  t.wrap = false;
  t.color = {1, 0.97f, 0.9f, 1};
  return t;
}

// A meter: its 64 x 8 pixel frame at `scale` units a pixel, and inside its 2-pixel border the
// trailing fill (when asked) and the fill, filling left to right over exactly the well.
Image& meter(Scene& scene, SceneObject& parent, const char* name, Vec2 pos, float scale, Rgba fill, Image** trailing) {
  SceneObject& frame = scene.createObject(std::string(name) + " frame", &parent);
  placeRect(frame, {64 * scale, 8 * scale}, {0, 1}, {0, 1}, pos);
  auto& fi = frame.addComponent<Image>();
  fi.sprite = hudPixels("meter_frame");
  fi.raycastTarget = false;
  auto fillImage = [&](const std::string& n, Rgba c) -> Image& {
    SceneObject& o = scene.createObject(n, &frame);
    placeRect(o, {60 * scale, 4 * scale}, {0, 1}, {0, 1}, {2 * scale, -2 * scale});
    auto& im = o.addComponent<Image>();
    im.sprite = hudPixels("meter_fill");
    im.color = c;
    im.fillMethod = FillMethod::Horizontal;
    im.fillAmount = 0;
    im.raycastTarget = false;
    return im;
  };
  if (trailing) *trailing = &fillImage(std::string(name) + " trailing", {fill.r, fill.g, fill.b, 0.45f});
  return fillImage(name, fill);
}

// A world text that floats up and goes: the score popups and the level-complete banner.
SceneObject& floatingText(Scene& scene, SceneObject& holder, const char* name, int fontSize, Rgba color, float life,
                          float speed, AnimationCurve curve) {
  SceneObject& o = scene.createObject(name, &holder);
  auto& t = o.addComponent<Text>();
  t.font = kGameFont;
  t.fontSize = fontSize;
  t.bold = true;
  t.color = color;
  t.pixelsPerUnit = 12.5f;  // a font pixel per art pixel at size 10, as the tiles' density
  // Over the ledges and walls around it, whatever their depth.
  static std::shared_ptr<Material> overTiles = [] {  // process-wide: built once, never changed after
    auto m = Material::create("Sprites/Default");
    m->name = "floating text";
    m->zTest = false;
    return m;
  }();
  t.sharedMaterial = overTiles;
  t.sortingOrder = 500;
  auto& s = o.addComponent<scoreObject>();
  s.time = life;
  s.speed = speed;
  s.curve = std::move(curve);
  return o;
}

}  // namespace

gameStateVisuals& addTowerHud(Scene& scene, Camera& rig) {
  // ---- in the world, carried by the camera rig: the goal marker and the water surface
  SceneObject& world = scene.createObject("HUD", &rig.object());
  world.transform().setLocalPosition({0, 0, 10});  // the rig sits at z -10; the tower face at 0
  auto& hud = world.addComponent<gameStateVisuals>();
  hud.manager = Ref<gameManager>(rig.object().getComponent<gameManager>());
  hud.wobbleEnabled = true;
  hud.wobbleSettings = {2, 2, 2, 2};

  SceneObject& goal = scene.createObject("Goal marker", &world);
  auto& flag = goal.addComponent<SpriteRenderer>();
  flag.sprite = hudSprite("goal_flag", 4, {0.2f, 0.0f});
  flag.sortingOrder = 50;
  hud.cylinder = Ref<SceneObject>(&goal);

  // The water line in the world, placed by the HUD each physics step; the screen water below
  // draws the water from it.
  SceneObject& water = scene.createObject("Water surface", &world);
  water.transform().setLocalPosition({0, -1000, -1});
  hud.waterObject = Ref<SceneObject>(&water);

  // ---- the water on the screen: a canvas of its own under the HUD and the menus, so it stays
  // over a drowned player while the game-over menu is up.
  SceneObject& waterCanvas = scene.createObject("Water canvas");
  waterCanvas.addComponent<RectTransform>();
  auto& wc = waterCanvas.addComponent<Canvas>();
  wc.scaleMode = Canvas::ScaleMode::Expand;
  wc.referenceResolution = {540, 960};
  wc.sortingOrder = 5;
  auto& sw = waterCanvas.addComponent<screenWater>();
  sw.surface = Ref<SceneObject>(&water);
  sw.camera = Ref<Camera>(rig);
  SceneObject& deep = scene.createObject("Water body", &waterCanvas);
  sw.body = Ref<RectTransform>(&deep.addComponent<RectTransform>());
  auto& deepImage = deep.addComponent<Image>();
  deepImage.color = {0.1f, 0.32f, 0.58f, 0.78f};  // the crest art's bottom row
  deepImage.raycastTarget = false;
  SceneObject& crest = scene.createObject("Water crest", &waterCanvas);
  sw.crest = Ref<RectTransform>(&crest.addComponent<RectTransform>());
  auto& crestImage = crest.addComponent<Image>();
  crestImage.sprite = hudPixels("water");
  if (crestImage.sprite->texture) crestImage.sprite->texture->wrap = WrapMode::Repeat;
  crestImage.raycastTarget = false;
  sw.crestImage = Ref<Image>(&crestImage);
  sw.crestScale = 3;
  sw.crestPixels = 32;

  // ---- templates, inactive: popups copy them
  SceneObject& templates = scene.createObject("HUD Templates");
  templates.setActive(false);
  // Small and quick: it starts at the pickup, by the hero, and is above the hero's head within a
  // quarter of a second, so it never hides the hero.
  SceneObject& score = floatingText(scene, templates, "Score popup", 10, {1, 0.9f, 0.35f, 1}, 0.8f, 4,
                                    AnimationCurve::easeInOut(0, 0.8f, 1, 1.2f));
  hud.scoreObject = Ref<SceneObject>(&score);
  // The level's end: a gold banner over the hero (it rides on the player, the right way round
  // whichever way the hero faces), a fanfare, and it grows in, then drifts up slowly.
  SceneObject& complete = floatingText(scene, templates, "Level complete", 20, {1, 0.86f, 0.45f, 1}, 3.5f, 0.8f,
                                       AnimationCurve::easeInOut(0, 0.3f, 0.2f, 1.2f));
  complete.getComponent<Text>()->text = "LEVEL COMPLETE!";
  complete.transform().setLocalPosition({0, 2.5f, 0});
  complete.addComponent<keepUnmirrored>();
  complete.addComponent<playSoundOnStart>().sound = "level complete";
  hud.levelCompleteText = Ref<SceneObject>(&complete);

  // ---- the canvas: counters and meters top left, hearts top right, touch buttons at the bottom
  SceneObject& canvasObj = scene.createObject("HUD canvas");
  canvasObj.addComponent<RectTransform>();
  auto& canvas = canvasObj.addComponent<Canvas>();
  canvas.scaleMode = Canvas::ScaleMode::Expand;
  canvas.referenceResolution = {540, 960};
  canvas.sortingOrder = 10;  // under the menus
  auto& group = canvasObj.addComponent<CanvasGroup>();
  hud.UIGroup = Ref<CanvasGroup>(&group);

  // Top left, one dark panel: the height over the top height, the height meter, and the drowning
  // meter (time under water against the time it takes to drown). The pause button has the top
  // right corner to itself.
  SceneObject& panel = scene.createObject("Heights", &canvasObj);
  placeRect(panel, {220, 110}, {0, 1}, {0, 1}, {12, -12});
  auto& back = panel.addComponent<Image>();
  back.color = {0.06f, 0.06f, 0.1f, 0.55f};
  back.raycastTarget = false;  // presses go through the HUD to what is under it
  hud.heightCounter = Ref<UiText>(&label(scene, panel, "height", {14, -8}, {130, 40}, 40, TextAnchor::MiddleLeft));
  UiText& of = label(scene, panel, "of", {140, -18}, {20, 24}, 20, TextAnchor::MiddleLeft);
  of.text = "/";
  of.color = {1, 0.97f, 0.9f, 0.6f};
  hud.topHeightCounter = Ref<UiText>(&label(scene, panel, "top height", {156, -18}, {64, 24}, 20, TextAnchor::MiddleLeft));
  hud.topHeightCounter.get()->color = {1, 0.97f, 0.9f, 0.6f};
  Image* trailing = nullptr;
  hud.heightMeter = Ref<Image>(&meter(scene, panel, "height meter", {14, -54}, 3, {1, 0.78f, 0.25f, 1}, &trailing));
  hud.slowHeightMeter = Ref<Image>(trailing);
  UiText& air = label(scene, panel, "drown label", {14, -84}, {80, 16}, 10, TextAnchor::MiddleLeft);
  air.text = "UNDER WATER";
  Image& drown = meter(scene, panel, "drown meter", {86, -84}, 2, {0.35f, 0.75f, 1, 1}, nullptr);
  hud.drownMeter = Ref<Image>(&drown);

  // Hearts: six slots in a row under the panel, the level rules' maximum decides how many are in
  // use. Each is the 13 x 12 pixel heart at three units a pixel.
  SceneObject& health = scene.createObject("Health", &canvasObj);
  placeRect(health, {300, 36}, {0, 1}, {0, 1}, {12, -130});
  auto& hd = health.addComponent<healthDisplay>();
  SceneObject& row = scene.createObject("Hearts", &health);
  row.addComponent<RectTransform>().stretch();
  auto& tween = row.addComponent<UiTween>();
  tween.animatePosition = false;
  tween.animateScale = true;
  tween.closedScale = {0.6f, 0.6f, 1};
  tween.openScale = {1, 1, 1};
  tween.duration = 0.2f;
  hd.animation = Ref<UiTween>(&tween);
  hd.display = Ref<SceneObject>(&row);
  hd.heartFilled = hudPixels("heart_full");
  hd.heartEmpty = hudPixels("heart_empty");
  for (int i = 0; i < 6; ++i) {
    SceneObject& h = scene.createObject("heart " + std::to_string(i), &row);
    placeRect(h, {39, 36}, {0, 1}, {0, 1}, {float(i) * 42, 0});
    auto& im = h.addComponent<Image>();
    im.sprite = hd.heartFilled;
    im.raycastTarget = false;
    hd.hearts.push_back(Ref<Image>(&im));
  }
  SceneObject& num = scene.createObject("health number", &row);
  placeRect(num, {90, 36}, {0, 1}, {0, 1}, {46, 0});
  auto& nt = num.addComponent<UiText>();
  nt.font = kGameFont;
  nt.fontSize = 30;
  nt.bold = true;
  nt.alignment = TextAnchor::MiddleLeft;
  num.setActive(false);
  hd.number = Ref<UiText>(&nt);
  hud.healthDisplay = Ref<healthDisplay>(&hd);

  // Touch halves: the left and right half of the screen below the HUD (the hearts end 166 units
  // down), each faintly lit with its arrow near the bottom so a first climb shows where to press.
  SceneObject& touch = scene.createObject("Touch controls", &canvasObj);
  touch.addComponent<RectTransform>().stretch();
  auto& tc = touch.addComponent<touchControls>();
  SceneObject& pads = scene.createObject("Touch buttons", &touch);
  pads.addComponent<RectTransform>().stretch();
  for (bool isRight : {false, true}) {
    SceneObject& b = scene.createObject(isRight ? "Touch right" : "Touch left", &pads);
    auto& half = b.addComponent<RectTransform>();
    half.anchorMin = {isRight ? 0.5f : 0.0f, 0};
    half.anchorMax = {isRight ? 1.0f : 0.5f, 1};
    half.pivot = {0.5f, 0};
    half.sizeDelta = {0, -180};
    half.setAnchoredPosition({0, 0});
    b.addComponent<Image>().color = {1, 1, 1, isRight ? 0.05f : 0.03f};
    SceneObject& arrow = scene.createObject(isRight ? "Touch right arrow" : "Touch left arrow", &b);
    placeRect(arrow, {150, 150}, {0.5f, 0}, {0.5f, 0}, {0, 20});
    auto& arrowImage = arrow.addComponent<Image>();
    arrowImage.sprite = hudSprite(isRight ? "touch_right" : "touch_left");
    arrowImage.raycastTarget = false;
    auto& button = b.addComponent<Button>();
    (isRight ? tc.right : tc.left) = Ref<Button>(&button);
  }
  tc.buttons = Ref<SceneObject>(&pads);
#if defined(__ANDROID__)
  tc.touchDevice = true;
#endif
  addPressMarks(scene, canvasObj);
  if (auto* gm = hud.manager.get()) gm->visuals = Ref<gameStateVisuals>(&hud);
  return hud;
}

}  // namespace spire

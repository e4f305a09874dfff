#include "scenes/introduction_scenery.h"

#include <memory>
#include <string>

#include "platform/core/asset_paths.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/physics/box_collider2d.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "scenes/player_template.h"

namespace spire {

namespace {

// The art's density: one art pixel is the player's and the tiles' pixel.
constexpr float kPpu = playerShape::kPixelsPerUnit;

std::shared_ptr<Texture> art(const std::string& name, bool pixels = true) {
  std::shared_ptr<Texture> t = Texture::load(assets::path("images/intro/" + name + ".png"));
  if (!t) debugLog::error("Could not load images/intro/" + name + ".png");
  else if (pixels) t->filter = FilterMode::Point;
  return t;
}

// A sprite repeated over `size` units with its bottom-left corner at `corner`.
SpriteRenderer& tiled(Scene& scene, SceneObject& parent, const char* name, const std::shared_ptr<Texture>& tex,
                      Vec3 corner, Vec2 size, int order, float ppu = kPpu) {
  SceneObject& o = scene.createObject(name, &parent);
  o.transform().setLocalPosition(corner);
  auto& sr = o.addComponent<SpriteRenderer>();
  sr.sprite = Sprite::fromTexture(tex, ppu, {0, 0});
  sr.drawMode = SpriteDrawMode::Tiled;
  sr.size = size;
  sr.sortingOrder = order;
  return sr;
}

// A smooth ramp texture stretched over a w x h area from its bottom-left corner.
void shade(Scene& scene, SceneObject& parent, const char* name, const std::shared_ptr<Texture>& tex, Vec3 corner,
           Vec2 size, int order) {
  SceneObject& o = scene.createObject(name, &parent);
  o.transform().setLocalPosition(corner);
  auto& sr = o.addComponent<SpriteRenderer>();
  sr.sprite = Sprite::fromTexture(tex, 1, {0, 0});
  if (tex) o.transform().setLocalScale({size.x / float(tex->width()), size.y / float(tex->height()), 1});
  sr.sortingOrder = order;
}

// One sprite standing on `foot` (its bottom centre).
SpriteRenderer& standing(Scene& scene, SceneObject& parent, const char* name, const std::shared_ptr<Texture>& tex,
                         Vec3 foot, int order) {
  SceneObject& o = scene.createObject(name, &parent);
  o.transform().setLocalPosition(foot);
  auto& sr = o.addComponent<SpriteRenderer>();
  sr.sprite = Sprite::fromTexture(tex, kPpu, {0.5f, 0});
  sr.sortingOrder = order;
  return sr;
}

void solid(Scene& scene, SceneObject& parent, const char* name, Vec3 centre, Vec2 size) {
  SceneObject& o = scene.createObject(name, &parent);
  o.transform().setLocalPosition(centre);
  o.addComponent<BoxCollider2D>().setSize(size);
}

// Back to front: sky, stars, hills; then the level; then what stands on it.
enum Order {
  kSky = -100, kStars = -95, kHills = -90, kTower = -20, kTowerShade = -19, kOnTower = -18, kGround = -10,
  kGroundShade = -9, kProps = -5
};

}  // namespace

introductionScenery addIntroductionScenery(Scene& scene, SceneObject& level, const introductionLayout& at) {
  introductionScenery out;
  const float g = at.groundTop;
  const float left = at.crashSite.x - 70, width = 180;

  // The sky: a gradient stretched from well below the horizon to high over the tower, so the
  // closing shots up the tower stay under it.
  SceneObject& skyObj = scene.createObject("sky", &level);
  auto& sky = skyObj.addComponent<SpriteRenderer>();
  sky.sprite = Sprite::fromTexture(art("sky", false), 1, {0, 0});
  skyObj.transform().setLocalPosition({left, g - 10, 30});
  skyObj.transform().setLocalScale({width / 4, 70.0f / 128, 1});
  sky.sortingOrder = kSky;
  tiled(scene, level, "stars", art("stars"), {left, g + 6, 29}, {width, 60}, kStars);
  // Two rows of hills across the horizon, drawn at twice the art's pixel size: they are far.
  tiled(scene, level, "hills", art("hills"), {left, g - 1, 20}, {width, 48 / (kPpu / 2)}, kHills, kPpu / 2);

  // The meadow: a grass lip over deep soil, and its collider.
  const float tile = 16 / kPpu;
  tiled(scene, level, "grass", art("ground"), {left, g - tile, 0.2f}, {width, tile}, kGround);
  tiled(scene, level, "soil", art("soil"), {left, g - tile - 10, 0.2f}, {width, 10}, kGround);
  shade(scene, level, "soil shade", art("depth", false), {left, g - tile - 10, 0.19f}, {width, 10 + tile * 0.4f},
        kGroundShade);
  solid(scene, level, "ground", {at.crashSite.x + 20, g - 4, 0}, {140, 8});

  // The cliff the comet came down past, behind the crash site.
  const float cliffX = at.crashSite.x - 16;
  tiled(scene, level, "cliff", art("rock"), {cliffX - 4, g - tile, 0.1f}, {8, 20 + tile}, kGround);
  tiled(scene, level, "cliff grass", art("ground"), {cliffX - 4, g + 20 - tile, 0.05f}, {8, tile}, kGround + 1);
  solid(scene, level, "cliff wall", {cliffX, g + 10, 0}, {8, 20});

  // The tower's foot: a drum of brick rising out of view, its door, a few lit windows.
  const float towerLeft = at.endX + 3, towerWidth = 16;
  out.towerLeft = towerLeft;
  tiled(scene, level, "tower", art("brick"), {towerLeft, g - tile, 1}, {towerWidth, 140}, kTower);
  shade(scene, level, "tower shade", art("round", false), {towerLeft, g - tile, 0.95f}, {towerWidth, 140}, kTowerShade);
  solid(scene, level, "tower wall", {towerLeft + towerWidth / 2, g + 60, 0}, {towerWidth, 120});
  standing(scene, level, "door", art("door"), {towerLeft + 2.4f, g, 0.9f}, kOnTower);
  auto window = art("window");
  const float windows[][2] = {{6, 7}, {11.5f, 13}, {4.5f, 21}, {10, 29}, {7, 38}, {12, 46}};
  for (const auto& w : windows) standing(scene, level, "window", window, {towerLeft + w[0], g + w[1], 0.9f}, kOnTower);

  // Tufts, flowers and stones along the way, in a fixed scatter (the crash site stays bare).
  auto propSheet = art("props");
  const float scatter[][2] = {{-12, 0}, {-7.5f, 1}, {-5, 2}, {5, 0}, {8.5f, 1}, {11, 0}, {15, 2}, {19, 1}, {22, 0},
                              {26.5f, 0}, {29, 1}, {33, 2}, {36, 0}, {-20, 1}, {-25, 0}, {44, 1}, {49, 0}};
  for (const auto& p : scatter) {
    SpriteRenderer& sr = standing(scene, level, "meadow prop", propSheet, {at.crashSite.x + p[0], g, 0.25f}, kProps);
    sr.sprite.rect = {16 * p[1], 0, 16, 12};
  }

  // The signpost on the way, pointing on to the tower.
  out.sign = &standing(scene, level, "sign", art("sign"), {at.endX - 2, g, 0.3f}, kProps);

  // The crater and the burst of earth the impact throws up, both waiting for the impact.
  SceneObject& crater = standing(scene, level, "crater", art("crater"), {at.crashSite.x, g - 8 / kPpu, 0.15f}, kProps)
                            .object();
  crater.setActive(false);
  out.crater = &crater;
  SceneObject& dust = scene.createObject("impact dust", &level);
  dust.transform().setLocalPosition({at.crashSite.x, g + 0.3f, -0.2f});
  auto& ps = dust.addComponent<ParticleSystem>();
  ps.playOnAwake = true;
  ps.looping = false;
  ps.duration = 1;
  ps.rateOverTime = MinMaxCurve(0);
  ps.bursts = {{0, 70}};
  ps.startLifetime = MinMaxCurve::twoConstants(0.5f, 1.4f);
  ps.startSpeed = MinMaxCurve::twoConstants(3, 9);
  ps.startSize = MinMaxCurve::twoConstants(0.15f, 0.45f);
  ps.startColor = Rgba(1, 0.7f, 0.35f, 1);
  ps.gravityModifier = 0.8f;
  ps.shape = ParticleSystem::Shape::Cone;
  ps.shapeAngle = 60;
  ps.colorOverLifetimeEnabled = true;
  ps.colorOverLifetime.keys = {{0, Rgba(1, 0.85f, 0.5f, 1)}, {0.4f, Rgba(0.55f, 0.4f, 0.32f, 1)},
                               {1, Rgba(0.35f, 0.28f, 0.25f, 0)}};
  ps.sortingOrder = kProps + 20;
  dust.setActive(false);
  out.impactDust = &dust;
  return out;
}

SceneObject& addComet(Scene& scene, Vec3 at) {
  SceneObject& comet = scene.createObject("comet");
  comet.transform().setLocalPosition(at);
  auto& sr = comet.addComponent<SpriteRenderer>();
  // The head's centre is at (38, 38) of the 48-pixel art, counted from the top left.
  sr.sprite = Sprite::fromTexture(art("comet"), kPpu / 1.5f, {38.0f / 48, 1 - 38.0f / 48});
  sr.sortingOrder = kProps + 10;
  return comet;
}

}  // namespace spire

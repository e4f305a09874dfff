#include "generation/surrounding_walls.h"

#include "generation/streaming_focus.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <tuple>

#include "core/level_events.h"
#include "generation/level_generator.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider2d.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/render/tilemap_renderer.h"
#include "platform/tiled/importer.h"

namespace spire {

namespace {

std::string vecText(Vec2 v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "(%.2f, %.2f)", v.x, v.y);
  return buf;
}

}  // namespace

void surroundingWalls::removeExistingWalls() {
  for (const Ref<SceneObject>& w : spawnedWalls)
    if (SceneObject* o = w.get()) world().destroyImmediate(*o);
  spawnedWalls.clear();
}

SceneObject& surroundingWalls::wallInstance(SceneObject& tmpl, Vec2 offset) {
  SceneObject* parent = targetMap ? &targetMap->object() : nullptr;
  SceneObject& w = world().instantiate(tmpl, parent);
  w.setActive(true);
  Vec3 p = w.transform().localPosition();
  w.transform().setLocalPosition({p.x + offset.x, p.y + offset.y, p.z});
  w.setName("sideWall " + vecText(offset));
  spawnedWalls.push_back(Ref<SceneObject>(w));
  return w;
}

SceneObject& surroundingWalls::originalWall(Vec2 size) {
  SceneObject& w0 = wallInstance(*wallTemplate.get(), {0, 0});
  Vec3 cell{1, 1, 0};
  if (auto* grid = targetMap ? targetMap->object().getComponent<tiled::Grid>() : nullptr) cell = grid->cellSize;
  mapSize = {size.x * cell.x, size.y * cell.y, 0};
  spawnSpriteRenderers(w0, {mapSize.x, mapSize.y}, targetMap ? targetMap->fillerTile : Sprite{});
  if (auto* mesh = w0.getComponentInChildren<MeshRenderer>()) {
    Transform& t = mesh->transform();
    t.setLocalScale({mapSize.x, mapSize.y, t.localScale().z});
    t.setLocalPosition(t.localPosition() + mapSize * 0.5f - Vec3{cell.x, cell.y, 0} * 1.5f);
  }
  mapSize = Vec3::scale(mapSize, w0.transform().localScale());
  spriteSize = cell.y * w0.transform().localScale().y;
  tileSize = spriteSize * static_cast<float>(targetMap ? targetMap->height : 0);
  return w0;
}

// The filler tile repeated kFaceRepeat x kFaceRepeat times in a texture of its own, so a face
// tiles in quads 16 times the tile's size: drawn from the tile itself, one wall face was about
// 50,000 quads a frame. Made once per tile and shared while any wall uses it.
std::shared_ptr<Texture> surroundingWalls::faceTexture(const Sprite& tile) {
  constexpr int kFaceRepeat = 16;
  // process-wide: pictures made from a tile, the same in every world
  static std::map<std::tuple<const Texture*, int, int, int, int>, std::weak_ptr<Texture>> made;
  if (!tile.valid()) return nullptr;
  const int x0 = static_cast<int>(tile.rect.x), y0 = static_cast<int>(tile.rect.y);
  const int w = static_cast<int>(tile.rect.width), h = static_cast<int>(tile.rect.height);
  const auto key = std::make_tuple(tile.texture.get(), x0, y0, w, h);
  if (auto t = made[key].lock()) return t;
  std::vector<uint8_t> px(static_cast<size_t>(w * kFaceRepeat) * static_cast<size_t>(h * kFaceRepeat) * 4);
  const size_t stride = static_cast<size_t>(w * kFaceRepeat) * 4;
  const std::vector<uint8_t>& src = tile.texture->pixels();
  const int srcW = tile.texture->width();
  for (int y = 0; y < h * kFaceRepeat; ++y)
    for (int x = 0; x < w * kFaceRepeat; ++x) {
      const size_t from = (static_cast<size_t>(y0 + y % h) * static_cast<size_t>(srcW) + static_cast<size_t>(x0 + x % w)) * 4;
      if (from + 4 <= src.size()) std::copy_n(src.begin() + static_cast<long>(from), 4, px.begin() + static_cast<long>(static_cast<size_t>(y) * stride + static_cast<size_t>(x) * 4));
    }
  std::shared_ptr<Texture> t = Texture::fromPixels(w * kFaceRepeat, h * kFaceRepeat, std::move(px));
  t->filter = tile.texture->filter;
  t->name = "wall face";
  made[key] = t;
  return t;
}

namespace {

// Faces whose filler graphic has no see-through pixel are drawn opaque: in the opaque pass,
// writing depth, so the backing quad behind them and the sky far behind are rejected by the
// depth test instead of shaded and then covered (about 0.5 screens of fragments a tower frame).
const std::shared_ptr<Material>& opaqueFaceMaterial() {
  static const std::shared_ptr<Material> m = [] {  // process-wide: built once, never changed after
    auto mat = Renderer::defaultMaterial()->clone();
    mat->name = "opaque wall face";
    mat->blend = BlendMode::Opaque;
    mat->zWrite = true;
    return mat;
  }();
  return m;
}

bool fullyOpaque(const Texture& t) {
  const std::vector<uint8_t>& px = t.pixels();
  if (px.empty()) return false;
  for (size_t i = 3; i < px.size(); i += 4)
    if (px[i] != 255) return false;
  return true;
}

}  // namespace

void surroundingWalls::spawnSpriteRenderers(SceneObject& parent, Vec2 size, const Sprite& tile) {
  Sprite face;
  face.texture = faceTexture(tile);
  const bool opaque = face.texture && fullyOpaque(*face.texture);
  face.rect = face.texture ? Rect{0, 0, float(face.texture->width()), float(face.texture->height())} : Rect{};
  // From the bottom-left corner, so the pieces tile the face exactly from the wall's origin.
  face.pivot = {0, 0};
  face.pixelsPerUnit = tile.pixelsPerUnit;
  // Big tiled quads lose texture precision on phones; split the face into pieces of <= 40 units.
  int n = 1;
  while (size.x > 40 || size.y > 40) {
    size = size * 0.5f;
    n *= 2;
  }
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      SceneObject& piece = world().createObject("face " + std::to_string(j) + "," + std::to_string(i), &parent);
      piece.transform().setLocalScale({1, 1, 1});
      piece.transform().setLocalPosition({size.x * static_cast<float>(j), size.y * static_cast<float>(i), 0});
      auto& sr = piece.addComponent<SpriteRenderer>();
      sr.sprite = face;
      sr.drawMode = SpriteDrawMode::Tiled;
      sr.size = size;
      if (wallMaterial) sr.sharedMaterial = wallMaterial;
      else if (opaque) sr.sharedMaterial = opaqueFaceMaterial();
    }
}

void surroundingWalls::spawnMovingWalls() {
  removeExistingWalls();
  spire::levelGenerator* gen = levelGenerator.get();
  if (!gen || !wallTemplate) return;
  SceneObject* root = gen->mapParent.get();
  targetMap = root ? root->getComponentInChildren<tiled::TiledMap>() : gen->object().getComponentInChildren<tiled::TiledMap>();
  if (!targetMap) return;
  const Vec2 size{static_cast<float>(targetMap->width * gen->tileCount.x),
                  static_cast<float>(targetMap->height * gen->tileCount.y)};
  SceneObject& w0 = originalWall(size);
  w0.transform().setLocalPosition(w0.transform().localPosition() - Vec3{0, tileSize, 0});

  bottomWalls.clear();
  for (int i = -1; i <= 1; ++i)
    bottomWalls.push_back(Ref<SceneObject>(wallInstance(w0, {mapSize.x * static_cast<float>(i), -mapSize.y})));

  w0.transform().setLocalPosition(w0.transform().localPosition() - Vec3{mapSize.x, 0, 0});
  movingWalls.clear();
  movingWalls.push_back(Ref<SceneObject>(w0));
  // One window width right of the tower, plus the half cell the shifted odd rows take.
  const float W = static_cast<float>(gen->tileCount.x);
  movingWalls.push_back(Ref<SceneObject>(wallInstance(w0, {2 * mapSize.x + mapSize.x / (2 * W), 0})));
  // Heights are kept in the map root's units, as the walls' sizes are; the root carries the
  // generator's scale, so world heights are brought into it first.
  currentWallHeight = w0.transform().localPosition().y + mapSize.y / 2;
  for (const Ref<SceneObject>& m : movingWalls)
    if (auto* box = m->getComponentInChildren<BoxCollider2D>()) box->setSize({1, 2});
}

float surroundingWalls::rootScale() const { return targetMap ? targetMap->transform().lossyScale().y : 1.0f; }

float surroundingWalls::localHeight(float worldY) const {
  if (!targetMap) return worldY;
  return targetMap->transform().inverseTransformPoint({0, worldY, 0}).y;
}

void surroundingWalls::setMaxHeight(float height) {
  maxHeight = localHeight(height) - mapSize.y / 2 - tileSize;
  // The HUD's climbable height, in world units; the HUD hears it as a level event.
  hudMaxHeight = height - tileSize * rootScale();
  levelEvents::of(world()).towerHeightSet.invoke(hudMaxHeight);
}

void surroundingWalls::fixedUpdate(float) {
  auto* gen = levelGenerator.get();
  if (auto focus = streamingFocus(world(), gen ? gen->playerLead : Vec2{0, 8})) follow(localHeight(focus->y));
}

void surroundingWalls::follow(float cameraY) {
  if (movingWalls.empty() || spriteSize <= 0) return;
  const float a = std::nearbyint((cameraY - currentWallHeight) / spriteSize);
  const float b = currentWallHeight + spriteSize * a;
  if (b > maxHeight) return;
  currentWallHeight = b;
  for (const Ref<SceneObject>& m : movingWalls)
    if (SceneObject* o = m.get()) {
      Vec3 p = o->transform().localPosition();
      o->transform().setLocalPosition({p.x, p.y + spriteSize * a, p.z});
    }
}

void surroundingWalls::fillMap(TilemapRenderer& tilemap, Vec2i mapSize, uint32_t tile) {
  tilemap.clearAll();
  if (tilemap.width < mapSize.x || tilemap.height < mapSize.y) tilemap.resize(mapSize.x, mapSize.y);
  for (int y = 0; y < mapSize.y; ++y)
    for (int x = 0; x < mapSize.x; ++x) tilemap.setCell(x, y, tile);
}

}  // namespace spire

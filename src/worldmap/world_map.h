#pragma once
// The globe of the world map. Before the first frame it registers the map's locations, places a
// tower for every shown one (the completed ones and the first open one), joins consecutive
// towers with a line along the surface and turns the globe toward the current location. Every
// physics step it carries on that turn; a drag on the globe turns it by hand (and ends the turn),
// a tap on it clears the panel's choice and walks the figure there when the ground is walkable.
// A completed location's tower is placed as a ruin with its collapse played over it.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/singleton.h"
#include "platform/math/quat.h"
#include "worldmap/map_location.h"

namespace spire {

class Material;
class MeshRenderer;
class SceneObject;
class worldMapPlayer;
class worldMapTowerBroken;
struct PointerEvent;

class worldMap : public Behaviour<worldMap> {
 public:
  static inline SelfRef<worldMap> self;

  float earthRadius = 1;
  std::vector<mapLocation> locations;         // play order
  std::vector<Ref<SceneObject>> towerObjects;  // tower models by objectID (inactive templates)
  Ref<SceneObject> brokenTower;                // the collapse played over a completed location
  Ref<worldMapPlayer> player;                  // the figure, a child of the globe
  std::vector<std::shared_ptr<Material>> walkableSurface;
  Vec3 highlightRotation{0, 0, -1};  // the world direction the chosen location is turned to
  float highlightSpeed = 2;
  float rotationSpeed = 2;  // degrees per pointer pixel per second while dragging

  bool moving = false;
  Vec3 target;
  std::string current;  // scene of the location turned to at start

  void start() override;
  void fixedUpdate(float dt) override;
  void onPointerDown(const PointerEvent& e) override;
  void onPointerDrag(const PointerEvent& e) override;

  // The tower placed for a scene this visit, or null when it is not shown.
  SceneObject* towerOf(const std::string& sceneName) const;
  // The collapse playing over a scene's tower this visit, or null (none, or it has ended).
  worldMapTowerBroken* collapseOf(const std::string& sceneName) const;
  void highLightLocation(const mapLocation& loc);
  bool triangleIsWalkable(int triangle) const;

 private:
  SceneObject* spawnLocation(const mapLocation& loc);
  void connectLine(SceneObject& tower, Vec3 origin, Vec3 targetPos);
  std::vector<std::pair<std::string, Ref<SceneObject>>> towers_;
  std::vector<std::pair<std::string, Ref<worldMapTowerBroken>>> collapses_;
};

}  // namespace spire

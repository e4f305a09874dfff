#pragma once
// The tower level's generator component. Before the level's first frame it reads the tile
// templates from imported tile-set maps (probing each template's colliders for its openings) and
// plans the first floor; every physics step it streams tile copies in and out around the camera
// and slides its window of rows up the tower, planning the next floor when the window needs it.
#include <cstdint>
#include <memory>
#include <vector>

#include "generation/floor_planner.h"
#include "generation/level_generator_helper.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/core/session.h"
#include "platform/core/singleton.h"
#include "platform/math/vec.h"

namespace spire {

namespace tiled {
class TiledMap;
}
class CompositeCollider2D;
class facadeDecorationGenerator;
struct PhysicsMaterial2D;
class surroundingWalls;
class treasureGenerator;

// The tile lists a world's generators load: they name that world's template objects, so a new
// world's part starts empty. levelGenerator::allTiles forwards here.
class tileListsSession : public SessionPart<tileListsSession> {
 public:
  static constexpr bool kCopiesLive = false;
  std::vector<tileList> allTiles;
};

class levelGenerator : public Behaviour<levelGenerator>, public floorPlanner {
 public:
  // ---- settings
  std::vector<Ref<SceneObject>> baseTiles;  // base tile sets; baseTiles[0] also gives filler and start
  std::vector<Ref<SceneObject>> mapTiles;   // map tile sets; floor k uses set k mod count
  Ref<SceneObject> roomTiles;               // optional map of room templates
  float mapScale = 8;                // from an imported map's world size to the tile size
  int32_t seed = 0;                  // when > 0, the shared generator is reseeded at set-up
  bool culling = true;               // stream around the camera (always, once the game runs)
  float viewRadius = 100;            // tiles exist within this distance of the streaming focus
  // The streaming centres this far from the player, about where the camera frames it, so the rows
  // ahead of the view stream in (see streaming_focus.h for why not the camera itself).
  Vec2 playerLead{0, 8};
  Vec2 zOffset{-10, -5};             // depth range of extruded tiles
  std::shared_ptr<PhysicsMaterial2D> wallPhysicsMaterial;
  bool differentFloors = false;      // floor k plays by floors[k mod count]
  std::vector<floorSettings> floors{floorSettings{}};
  Vec2 drawOffset{0.5f, -0.5f};      // a cell's centre in tile units from its top-left corner
  Ref<surroundingWalls> surrounding; // found on this object when not set
  Ref<treasureGenerator> treasure;
  Ref<facadeDecorationGenerator> facade;  // optional

  // ---- run-time state
  static inline SelfRef<levelGenerator> self;  // the most recently created generator
  Ref<SceneObject> mapParent;                     // the map root every tile copy hangs under
  int32_t currentFloorIndex = 0;           // the newest planned floor
  tileGrid currentFloorCache;              // that floor, whose rows enter the window
  tileGrid fillerTiles;                    // filler copies beside the tower, by window row
  // A placed copy, found again by where its cell lives: a map cell by absolute row, a filler by
  // its cache slot and window row. A map cell no longer in the window has left it for good.
  struct visibleTile {
    Ref<SceneObject> obj;
    int32_t x = 0, row = 0;
    bool filler = false;
  };
  std::vector<visibleTile> currentlyVisible;
  float currentHeight = 0;   // world y of the top of the window
  int32_t renderedHeight = 0;  // highest absolute row the streaming has visited
  Vec2 viewCenter;  // the streaming focus (the player, else the camera) at the last physics step
  int32_t frame = 0;
  float timeSinceStart = 0;
  static constexpr int32_t cullSections = 5;
  // Copies destroyed because their cell left the window (debug counts).
  int64_t destroyedCopies = 0;

  // A copy was made for a cell (after it was placed): depth meshes and similar dressing hook in
  // here. Listeners capture Refs.
  Event<const tileInstance&, SceneObject&> tileSpawned;

  // ---- what loading produces
  // [0]: the base list; [i >= 1]: the templates of mapTiles[i - 1]. Shared by every generator.
  static inline SessionStatic<tileListsSession, std::vector<tileList>, &tileListsSession::allTiles> allTiles;
  tile fillerTile;
  tile startTile;
  Vec3 tileSize;
  Vec2 offsets[6];              // probe points from a template's top-left corner
  Ref<tiled::TiledMap> mapinfo;  // the map of the last tile set read

  void onCreate() override;
  void start() override;
  void fixedUpdate(float dt) override;

  // ---- set-up and streaming
  void setUp();
  void nextSeed();
  void generate();
  void clearLevel();
  void streamStep();
  void SpawnAll();
  bool spawnTile(int32_t x, int32_t y, int32_t dx, int32_t dy);
  SceneObject* spawnRoom(const tileInstance& t);
  void moveTile(tileInstance& t, Vec3 pos, visibleTile where);
  void cullTiles();
  bool insideRange(Vec2 pos, float range) const;
  void expand();
  void expandToTop();
  void expandMap(int32_t amount);
  void loadNextFloor();
  // The world height the window stops at (the level's top height).
  float topHeight() const;

  // ---- overridable
  virtual void onStart() {}
  virtual void onUpdate();
  virtual void onSpawnTile(tileInstance& t, int32_t x, int32_t y);

  // ---- loading
  void loadTileSets();
  std::vector<tile> loadTileSet(SceneObject& tileSet, bool isBase);
  tile checkTile(SceneObject& obj);
  void addTreasureMarker(SceneObject& tmpl);
  static tile checkFlipTile(const tile& t);
  void loadRoomTiles(SceneObject& tileSet);

  // ---- floors
  tileList& floorTileList(int32_t k);
  // Floor k of the tower: the first floor (start tile in its bottom-left cell) on the shared
  // generator, later floors on the generator's own copy of it, joined to currentMap's top row.
  // The caller keeps mapOffset and currentMap as the window stands.
  tileGrid planFloor(int32_t k);

 private:
  void useFloor(int32_t k);
  // Hidden copies of cells that left the window, destroyed a few per streaming step.
  static constexpr size_t kLeavingCopiesPerStep = 4;
  void destroyLeavingCopies(size_t most);
  std::vector<Ref<SceneObject>> leavingCopies_;
  void scaleCopy(SceneObject& copy) const;
  static bool compositeContains(const CompositeCollider2D& composite, Vec2 worldPoint);
  int32_t nextTileId_ = 0;
};

}  // namespace spire

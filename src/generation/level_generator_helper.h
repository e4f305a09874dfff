#pragma once
// The tile model shared by route planning, tile picking and streaming: the six-way openings of a
// cell in the offset-row grid, templates and plan cells, cells of a generated floor, rooms, and
// a floor's amounts and rates.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/game_constants.h"
#include "generation/random_bags.h"
#include "platform/core/ref.h"
#include "platform/core/scene_object.h"
#include "platform/math/vec.h"

namespace spire {

struct levelGeneratorHelper {
  // Links of a cell to its six neighbours; odd rows sit half a cell further right.
  enum class openings : int32_t {
    none = 0,
    topright = openingBits::kTopRight,
    right = openingBits::kRight,
    bottomright = openingBits::kBottomRight,
    bottomleft = openingBits::kBottomLeft,
    left = openingBits::kLeft,
    topleft = openingBits::kTopLeft,
    top = openingBits::kTopRight | openingBits::kTopLeft,  // both upper neighbours
  };

  // none, then the six directions clockwise from the upper right.
  static inline const std::vector<openings> allDirections = {
      openings::none, openings::topright, openings::right, openings::bottomright,
      openings::bottomleft, openings::left, openings::topleft};
  static void setAllDirection() {}  // the list is fixed; kept for the callers that ask first

  static openings invertOpening(openings o);
  // True when b does NOT fit a. Exact: any of the six bits differ; otherwise: a needs a bit b lacks.
  static bool compareOpenings(openings a, openings b, bool exact) {
    const int32_t x = static_cast<int32_t>(a) & 63, y = static_cast<int32_t>(b) & 63;
    return exact ? x != y : (x & ~y) != 0;
  }
  static bool hasEitherFlag(openings o, openings a, openings b);
  static openings randomOpening(Random& rng);
  // A heading that wanders at most two ring steps from `direction` (the ring includes none).
  static openings randomOpeningInDirection(openings direction, Random& rng);
  // The horizontal mirror: left/right, bottomleft/bottomright, topleft/topright swapped.
  static openings mirror(openings o);
  static std::string toString(openings o);
  // Destroys every child of parent at once, the last child first.
  static void destroyChildren(SceneObject& parent);

  // A template read from a tile set, or one cell of a floor's route plan.
  struct tile {
    Ref<SceneObject> obj;        // template object (templates only)
    openings open = openings::none;
    bool flipped = false;        // template: mirrored variant; plan: room grows to the left
    bool path = false;
    bool room = false;
    bool roomOrigin = false;
    bool baseTile = false;
    // Plan: where the main path enters and leaves the row. Flags, not text, so that a template
    // copies as plain data: floor lists hold tens of thousands of them high up the tower.
    uint8_t marks = 0;
    static constexpr uint8_t kEntrance = 1, kExit = 2;
    std::string info() const {
      return std::string(marks & kEntrance ? "ENTRANCE" : "") + (marks & kExit ? "EXIT" : "");
    }
    // Tells apart templates that are otherwise alike (the same layer listed twice, or tiles
    // made in code); loading numbers them from 1, plan cells keep 0.
    int32_t id = 0;

    tile() = default;
    tile(Ref<SceneObject> o, bool f) : obj(std::move(o)), flipped(f) {}
    bool operator==(const tile& o) const {
      return id == o.id && obj == o.obj && open == o.open && flipped == o.flipped &&
             baseTile == o.baseTile;
    }
  };

  struct room {
    Ref<SceneObject> obj;
    Vec2i size;
    room() = default;
    explicit room(Ref<SceneObject> o) : obj(std::move(o)) {}
    bool operator==(const room& o) const { return obj == o.obj && size == o.size; }
  };

  // One cell of a generated floor.
  struct tileInstance {
    Ref<SceneObject> obj;
    Vec2i position;
    bool path = false;
    bool flipped = false;
    bool spawned = false;
    bool extruded = false;
    bool active = false;
    bool room = false;
    bool culled = false;
    std::optional<levelGeneratorHelper::room> roomData;
    openings open = openings::none;
    // Which template was chosen and the name picking gave it; kept for tools and tests, since
    // the template's own name is overwritten by every later pick.
    int32_t tileId = 0;
    std::string debugName;

    // A room cell.
    tileInstance() : room(true) {}
    tileInstance(const tile& t, bool p)
        : obj(t.obj), path(p), flipped(t.flipped), open(t.open), tileId(t.id) {}
  };

  struct probabilityRates {
    float useMapTiles = 0.7f;
    float connectRateHorizontal = 0.0f;
    float connectRateVertical = 0.0f;
    float extrudeTiles = 0.0f;
    float spawnBuilder = 0.1f;
    float facadeDecoration = 0.1f;
    // One bag per rate, keyed by the field's name; absent until init().
    std::optional<std::map<std::string, boolBag, std::less<>>> dict;

    void init();
    bool Next(std::string_view target, Random& rng);
    // The bag behind a rate name (after init() if needed), or null after logging an unknown name.
    boolBag* bag(std::string_view target);
    bool Next(std::string_view target, int pulls, Random& rng);
  };

  struct floorSettings {
    int32_t sidePathAmount = 20;
    int32_t roomAmount = 0;
    int32_t mainPathAmount = 1;
    int32_t horizontalBranchAmount = 0;
    probabilityRates probability;
  };
};

using openings = levelGeneratorHelper::openings;

constexpr openings operator|(openings a, openings b) {
  return static_cast<openings>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr openings operator&(openings a, openings b) {
  return static_cast<openings>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}
constexpr openings& operator|=(openings& a, openings b) { return a = a | b; }
constexpr openings& operator&=(openings& a, openings b) { return a = a & b; }
constexpr openings operator~(openings a) {
  return static_cast<openings>(~static_cast<int32_t>(a) & 63);
}
// Every bit of `flag` is set; testing none always succeeds.
constexpr bool hasFlag(openings o, openings flag) { return (o & flag) == flag; }

}  // namespace spire

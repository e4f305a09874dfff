#pragma once
// The world map's location panel: the chosen location's title (upper case) and text, the
// highlight objects shown while one is chosen (and the others while none is), the chosen tower
// blinking with the highlight material, a line from the panel to the tower 2 s after the choice,
// and the Play button that remembers the map as the scene to come back to and loads the
// location. Runs when a tower, a broken tower or the globe is tapped, every physics step (the
// blink) and after each frame's updates (the line follows the turning tower).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/singleton.h"
#include "platform/math/vec.h"
#include "worldmap/map_location.h"

namespace spire {

class Button;
class Material;
class MeshRenderer;
class RectTransform;
class SceneObject;
class UiText;

class worldMapManager : public Behaviour<worldMapManager> {
 public:
  static inline SelfRef<worldMapManager> self;

  Ref<UiText> header, body;
  Ref<Button> playButton;
  std::vector<Ref<SceneObject>> noHighlight;  // shown while no location is chosen
  std::vector<Ref<SceneObject>> highlight;    // shown while one is
  Ref<SceneObject> bendyLine;                 // a LineRenderer shown 2 s after a choice
  Ref<RectTransform> bendyLineAnchor;          // the line starts on this element's top edge
  Vec3 bendyLineFrom{0.8f, 1, 4.6f};           // where: fractions of its width and height, distance from the camera
  std::shared_ptr<Material> highlightMaterial;
  std::optional<mapLocation> currentLocation;
  mapLocation noLocation;  // the texts shown with no choice (taken from the panel at start)
  Ref<MeshRenderer> activeRenderer;
  std::shared_ptr<Material> oldMaterial;
  float timer = 0;

  static constexpr float kLineDelay = 2;  // s from a choice to the line

  void onCreate() override;
  void start() override;
  void fixedUpdate(float dt) override;
  void lateUpdate(float dt) override;
  // The live panel's setLocation; nothing without one.
  static void setActiveLocation(World& world, const std::optional<mapLocation>& loc, Ref<MeshRenderer> render = {});
  void setLocation(const std::optional<mapLocation>& loc, Ref<MeshRenderer> render = {});
  void updateDisplay();
  void showBendyLine();
  void enterLocation();
  std::string shownTitle() const;
  // The chosen tower shows the highlight material now (the blink's lit half).
  bool blinkLit() const;
};

}  // namespace spire

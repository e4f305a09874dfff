#pragma once
// The world map's location panel: the chosen location's title (upper case) and text, and the
// Play button that remembers the map as the scene to come back to and loads the location.
// Runs when a tower or the globe is tapped, and when Play is clicked.
#include <optional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/singleton.h"
#include "worldmap/map_location.h"

namespace spire {

class UiText;
class Button;

class worldMapManager : public Behaviour<worldMapManager> {
 public:
  static inline SelfRef<worldMapManager> self;

  Ref<UiText> header, body;
  Ref<Button> playButton;
  std::optional<mapLocation> currentLocation;
  mapLocation noLocation;  // the texts shown with no choice (taken from the panel at start)

  void onCreate() override;
  void start() override;
  // The live panel's setLocation; nothing without one.
  static void setActiveLocation(World& world, const std::optional<mapLocation>& loc);
  void setLocation(const std::optional<mapLocation>& loc);
  void updateDisplay();
  void enterLocation();
  std::string shownTitle() const;
};

}  // namespace spire

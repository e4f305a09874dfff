#pragma once
// Requests for sound from code below the audio manager (the level rules, the player, menus,
// creatures): a named one-shot, the looping state sound, the music on or off. The world's audio
// manager subscribes and plays them through its own static operations; a world without one stays
// silent. One set per world, like levelEvents.
#include <string>

#include "platform/core/event.h"
#include "platform/core/world_system.h"

namespace spire {

class World;

class soundCues : public WorldSystem {
 public:
  static soundCues& of(World& world);
  // Shorthands for the three requests.
  static void playSound(World& world, const std::string& name) { of(world).soundRequested.invoke(name); }
  static void setState(World& world, const std::string& name) { of(world).stateRequested.invoke(name); }
  static void playMusic(World& world, bool on) { of(world).musicRequested.invoke(on); }

  Event<const std::string&> soundRequested;  // a named one-shot
  Event<const std::string&> stateRequested;  // the state sound; "" stops it
  Event<bool> musicRequested;                // fade the music in (true) or out
};

}  // namespace spire

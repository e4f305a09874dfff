#pragma once
// What the story remembers for the rest of a run, across scene changes: the glyph letters the
// player knows (drawn at the first translation) and the titles of the picture books already
// played. Never saved: a new start of the program draws and plays afresh. One per world, so a
// test's world or a bot's rehearsal never shares it with the game's.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/world_system.h"
#include "story/glyph_alphabet.h"

namespace spire {

class World;

class storyMemory : public WorldSystem {
 public:
  static storyMemory& of(World& world);
  std::optional<GlyphAlphabet> letters;   // empty until the first translation
  std::vector<std::string> playedBooks;   // play-once books shown this run
};

}  // namespace spire

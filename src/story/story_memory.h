#pragma once
// What the story remembers for the rest of a run, across scene changes: the glyph letters the
// player knows (drawn at the first translation) and the titles of the picture books already
// played. Never saved: a new start of the program draws and plays afresh. One session part per
// world, so a test's world or a bot's rehearsal never shares it with the game's.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/session.h"
#include "story/glyph_alphabet.h"

namespace spire {

class storyMemory : public SessionPart<storyMemory> {
 public:
  std::optional<GlyphAlphabet> letters;   // empty until the first translation
  std::vector<std::string> playedBooks;   // play-once books shown this run
};

}  // namespace spire

#pragma once
// The run's glyph alphabet: which letters the player knows is drawn at the first translation
// and kept for the rest of the run (in the world's storyMemory). The draws come from a generator
// of their own, seeded from the running level's seed when it has one (else from the shared
// generator's state, read without drawing), so a tower builds the same floors and treasure
// whichever speech bubble streamed in first.
#include <optional>
#include <string>

#include "story/glyph_alphabet.h"
#include "story/story_memory.h"

namespace spire {

class World;

class glyphTranslator {
 public:
  // ---- statics, kept across scenes: the live world's known letters (empty until drawn)
  static inline SessionStatic<storyMemory, std::optional<GlyphAlphabet>, &storyMemory::letters> letters;

  // Draws the letters if they are not drawn yet.
  static const GlyphAlphabet& loadLetters(World& world);
  static std::string translateStringHighlighted(World& world, const std::string& original);
  static std::string translateString(World& world, const std::string& original);
  // Game draws (after the letters exist) come from the world's shared generator.
  static glyphLetter randomLetter(World& world);
};

}  // namespace spire

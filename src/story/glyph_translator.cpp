#include "story/glyph_translator.h"

#include <nlohmann/json.hpp>

#include "platform/core/state_block.h"
#include "generation/level_generator.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "story/story_memory.h"

namespace spire {

namespace {
// The letters the player knows, e.g. "AEHT"; null until the first translation draws them.
const StateBlock kGlyphsBlock("glyphs", [](World& w) -> nlohmann::json {
  const storyMemory* memory = w.system<storyMemory>();
  if (!memory || !memory->letters) return nullptr;
  return memory->letters->knownLetters();
});
}  // namespace

const GlyphAlphabet& glyphTranslator::loadLetters(World& world) {
  auto& letters = storyMemory::of(world).letters;
  if (letters) return *letters;
  // Never a draw from the shared generator: a tower's floors would then depend on which
  // bubble streamed in first. A seeded level gives its seed; otherwise the shared generator's
  // current state is read from a copy, which leaves its sequence as it was.
  int32_t seed = 0;
  if (auto* gen = levelGenerator::self.get(); gen && gen->seed > 0) {
    seed = gen->seed;
  } else {
    Random peek = world.random();
    seed = int32_t(peek.nextU32());
  }
  Random own(seed ^ 0x6c796870);  // apart from the tower's own sequence for the same seed
  letters = GlyphAlphabet::draw(own);
  return *letters;
}

std::string glyphTranslator::translateStringHighlighted(World& world, const std::string& original) {
  return loadLetters(world).translateHighlighted(original);
}

std::string glyphTranslator::translateString(World& world, const std::string& original) {
  return loadLetters(world).translate(original);
}

glyphLetter glyphTranslator::randomLetter(World& world) {
  return loadLetters(world).randomLetter(world.random());
}

}  // namespace spire

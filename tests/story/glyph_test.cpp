#include <gtest/gtest.h>

#include <set>
#include <string>

#include "generation/level_generator.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "story/glyph_alphabet.h"
#include "story/glyph_translator.h"
#include "story/story_memory.h"

namespace spire {
namespace {

GlyphAlphabet knowing(const std::string& known) {
  GlyphAlphabet a;
  for (char c : known) a.setKnown(c, true);
  return a;
}

TEST(GlyphAlphabet, TranslatesKnownAsWhiteCapitalsUnknownAsYellowGlyphsAnyCase) {
  const GlyphAlphabet a = knowing("HT");
  struct Case { const char* in; const char* highlighted; const char* plain; };
  const Case cases[] = {
      {"Hi!", "<color=white>H</color><color=yellow>i</color>!", "Hi!"},
      {"hI!", "<color=white>H</color><color=yellow>i</color>!", "Hi!"},
      {"THE 2 th", "<color=white>T</color><color=white>H</color><color=yellow>e</color> 2 "
                   "<color=white>T</color><color=white>H</color>", "THe 2 TH"},
      {"", "", ""},
      {"<.>\xc3\xa9", "<.>\xc3\xa9", "<.>\xc3\xa9"},  // markup-like and non-ASCII pass through
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(a.translateHighlighted(c.in), c.highlighted);
    EXPECT_EQ(a.translate(c.in), c.plain);
  }
}

TEST(GlyphAlphabet, RandomLettersFavourRareOnesAndNeverPassTheBound) {
  Random r(7);
  // With no known letter only those under 1 % can ever be drawn.
  const GlyphAlphabet none;
  for (int i = 0; i < 500; ++i)
    EXPECT_NE(std::string("JKQVXZ").find(none.randomLetter(r).character), std::string::npos);
  // With every letter known all can come up, rare ones more often than E.
  GlyphAlphabet all = knowing(std::string(GlyphAlphabet::alphabet));
  int e = 0, z = 0;
  std::set<char> seen;
  for (int i = 0; i < 20000; ++i) {
    char c = all.randomLetter(r).character;
    seen.insert(c);
    e += c == 'E';
    z += c == 'Z';
  }
  EXPECT_EQ(seen.size(), 26u);
  EXPECT_GT(z, e);
}

class GlyphTranslatorRun : public ::testing::Test {
 protected:
  void TearDown() override { levelGenerator::self = nullptr; }
  World world;
};

TEST_F(GlyphTranslatorRun, ASeededLevelDrawsItsLettersApartFromTheSharedGenerator) {
  SceneObject& o = world.createObject("generator");
  auto& gen = o.addComponent<levelGenerator>();
  gen.seed = 42;
  levelGenerator::self = Ref<levelGenerator>(gen);
  world.random().reseed(42);
  const Random::State before = world.random().state();

  const std::string first = glyphTranslator::loadLetters(world).knownLetters();
  EXPECT_EQ(world.random().state(), before) << "bubbles would change the tower's floors";
  // The same seed gives the same letters; the first draw fixes them for the run.
  EXPECT_EQ(glyphTranslator::translateString(world, "abc"), glyphTranslator::translateString(world, "ABC"));
  storyMemory::of(world).letters.reset();
  EXPECT_EQ(glyphTranslator::loadLetters(world).knownLetters(), first);
  gen.seed = 43;
  EXPECT_EQ(glyphTranslator::loadLetters(world).knownLetters(), first);

  // A level seeded from the command line (the generator's own seed unset) leaves the shared
  // generator's sequence alone too.
  storyMemory::of(world).letters.reset();
  gen.seed = 0;
  world.random().reseed(7);
  const Random::State seeded = world.random().state();
  glyphTranslator::translateStringHighlighted(world, "Hello");
  EXPECT_EQ(world.random().state(), seeded);
}

TEST_F(GlyphTranslatorRun, AboutHalfTheLettersAreKnownOverManySeeds) {
  int known = 0;
  for (int seed = 1; seed <= 200; ++seed) {
    Random r(seed);
    known += int(GlyphAlphabet::draw(r).knownLetters().size());
  }
  EXPECT_NEAR(known / 200.0, 13.0, 1.0);
}

}  // namespace
}  // namespace spire

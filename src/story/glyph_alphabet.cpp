/*
 * Fills a table of 26 letters from the alphabet and frequency constants, marks letters as known,
 * and reads that table for translations and weighted picks. The table's order is the alphabet's,
 * which is what makes lookup by letter work.
 */
#include "story/glyph_alphabet.h"

#include "platform/core/random.h"

namespace spire {

GlyphAlphabet::GlyphAlphabet() {
  for (size_t i = 0; i < 26; ++i) {
    glyphLetter& l = letters_[i];
    l.character = alphabet[i];
    l.name = std::string(1, l.character);
    l.frequency = letterFrequencies[i];
  }
}

GlyphAlphabet GlyphAlphabet::draw(Random& random) {
  GlyphAlphabet a;
  for (auto& l : a.letters_) l.known = random.value() < 0.5f;
  return a;
}

std::string GlyphAlphabet::translateHighlighted(std::string_view original) const {
  std::string out;
  // An unknown letter takes the most room, 14 + 1 + 8 = 23 characters with its tags, so 24 per
  // input character avoids regrowth.
  out.reserve(original.size() * 24);
  for (char c : original) {
    if (!isLetter(c)) {
      out += c;
      continue;
    }
    const glyphLetter& l = letter(c);
    if (l.known) {
      out += "<color=white>";
      out += l.character;
    } else {
      out += "<color=yellow>";
      out += char(l.character - 'A' + 'a');
    }
    out += "</color>";
  }
  return out;
}

std::string GlyphAlphabet::translate(std::string_view original) const {
  std::string out(original);
  for (char& c : out)
    if (isLetter(c)) c = letter(c).known ? letter(c).character : char(letter(c).character - 'A' + 'a');
  return out;
}

const glyphLetter& GlyphAlphabet::randomLetter(Random& random) const {
  float s = 1;
  for (const auto& l : letters_)
    if (l.known) s += l.frequency;
  // J, K, Q, V, X and Z are always below s, so the loop ends.
  for (;;) {
    const glyphLetter& picked = letters_[size_t(random.rangeInt(0, 25))];
    // With only A and E known s is 21.869, so E is kept about 42% of the time and Z over 99%.
    if (s * random.value() >= picked.frequency) return picked;
  }
}

std::string GlyphAlphabet::knownLetters() const {
  std::string out;
  for (const auto& l : letters_)
    if (l.known) out += l.character;
  return out;
}

}  // namespace spire

#pragma once
// The in-world glyph alphabet as plain data: which of the 26 letters the player knows, the
// coloured and plain translations of a text, and frequency-weighted letter draws. Known letters
// read as white capitals; unknown ones are written in lower case, which the glyph font draws as
// the world's glyphs, in yellow. Pure logic: the draws come from the generator handed in.
#include <array>
#include <string>
#include <string_view>

namespace spire {

class Random;

struct glyphLetter {
  std::string name;    // the letter as a one-character string
  char character = 0;  // the upper-case letter
  bool known = false;
  float frequency = 0;  // percent of English text
};

class GlyphAlphabet {
 public:
  static constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  static constexpr std::array<float, 26> letterFrequencies = {
      8.167f, 1.492f, 2.782f, 4.253f, 12.702f, 2.228f, 2.015f, 6.094f, 6.966f,
      0.153f, 0.772f, 4.025f, 2.406f, 6.749f,  7.507f, 1.929f, 0.095f, 5.987f,
      6.327f, 9.056f, 2.758f, 0.978f, 2.360f,  0.150f, 1.974f, 0.074f};

  GlyphAlphabet();  // every letter unknown
  // One draw per letter in alphabet order: known with probability one half.
  static GlyphAlphabet draw(Random& random);

  // Every letter wrapped in its own colour tag, known ones upper case in white, unknown ones
  // lower case in yellow; lower-case input is looked up like upper case.
  std::string translateHighlighted(std::string_view original) const;
  // The same letters without colour tags.
  std::string translate(std::string_view original) const;
  // A letter picked uniformly and kept with probability max(0, 1 - frequency / s), s being one
  // plus the known letters' frequencies: rare letters come up more often than frequent ones.
  const glyphLetter& randomLetter(Random& random) const;

  const glyphLetter& letter(char upper) const { return letters_[index(upper)]; }
  void setKnown(char upper, bool known) { letters_[index(upper)].known = known; }
  // The known letters in alphabet order, e.g. "AEHT".
  std::string knownLetters() const;
  static bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

 private:
  static size_t index(char c) { return size_t((c >= 'a' ? c - 'a' : c - 'A') % 26); }
  std::array<glyphLetter, 26> letters_;
};

}  // namespace spire

#pragma once
// The markup of typed dialogue lines, as plain logic: what a line shows letter by letter and
// what it shows when the reader skips ahead.
//   &n&    from here on each letter waits n seconds (a decimal number with a full stop)
//   @      hidden; the text from one @ to the next is dropped when skipped
//   %      shown; the text from one % to the next is dropped when skipped
//   ~      shown, and mutes or unmutes the talking blips
//   <...>  a rich-text tag, added whole so it never shows half typed
// Bad markup (an & or < that is never closed, a number that does not parse) is shown as plain
// text and logged once per line; nothing reads past the end of the line.
#include <functional>
#include <string>
#include <string_view>

namespace spire {

namespace dialogueMarkup {
// Removes, for each pair of delimiter characters in turn (1st and 2nd, 3rd and 4th, ...), every
// shortest run from the opening to the next closing character, both included, within one line
// of text. Each pair works on the result of the one before.
std::string removeBetween(std::string_view s, std::string_view delimiters);
// The first space-separated word after `index`, or "" when there is none.
std::string getNextWord(std::string_view text, size_t index);
// The line as a skip shows it: well-formed speed commands, %...% and @...@ spans removed.
std::string skippedLine(std::string_view line);
// The talking blip rule for one shown character. The first vowel of a group forces a blip;
// otherwise one blip every blipDelay + 1 letters (every letter at 0). Returns whether to play.
bool blip(char shown, bool& firstVowel, int& currentBlip, int blipDelay);
}  // namespace dialogueMarkup

// One step of typing a line.
struct TypingStep {
  enum class Kind {
    Speed,  // a speed command: `seconds` is the new letter delay
    Break,  // the next word does not fit: a line break, then one letter's wait
    Show,   // `text` is added to the visible text, then one letter's wait
  };
  Kind kind = Kind::Show;
  std::string text;
  char shown = 0;         // Show: the character the blip rule hears (a tag's closing '>')
  bool toggleSilence = false;
  float seconds = 0;
};

// Walks a line in typing order. The wrap test is asked before every space with the visible
// text so far and the next word.
class LineTyper {
 public:
  using WrapTest = std::function<bool(const std::string& visible, const std::string& nextWord)>;
  explicit LineTyper(std::string line, float letterDelay = 0.02f);
  // The next step; false at the end of the line.
  bool next(TypingStep& out, const WrapTest& wraps = {});
  const std::string& line() const { return line_; }
  const std::string& visible() const { return visible_; }
  float letterDelay() const { return delay_; }
  bool malformed() const { return malformed_; }

 private:
  void reportMalformed(std::string_view what);
  std::string line_;
  size_t i_ = 0;
  size_t plainUntil_ = 0;  // characters before this index are shown as plain letters
  bool brokeBeforeSpace_ = false;
  std::string visible_;
  float delay_;
  bool malformed_ = false;
};

}  // namespace spire

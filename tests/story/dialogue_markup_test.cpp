/*
 * Checks how marked-up dialogue lines are typed letter by letter, and what is left of them when
 * typing is skipped. A helper drives a LineTyper to the end of a line and records each step, and
 * the tests compare that record with results written out by hand. The functions that strip
 * delimited runs, find the next word and choose which letters blip are called directly. A last
 * test types random mixes of marks from a fixed seed and checks limits that must hold for any
 * line.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "story/dialogue_markup.h"

namespace spire {
namespace {

// `shows` and `delays` grow together, one entry per Show step, so delays[i] is the delay in force
// after shows[i]. Breaks are only counted.
struct Typed {
  std::string visible;
  std::vector<std::string> shows;  // what each letter step added
  std::vector<float> delays;       // the letter delay after each step
  int breaks = 0;
  int silenceToggles = 0;
  bool malformed = false;
};

// Without `wraps` no line is broken. The delay is read straight after its step, before the next
// call to next() can change it.
Typed type(const std::string& line, const LineTyper::WrapTest& wraps = {}) {
  LineTyper t(line);
  Typed out;
  TypingStep s;
  while (t.next(s, wraps)) {
    if (s.kind == TypingStep::Kind::Break) ++out.breaks;
    if (s.kind == TypingStep::Kind::Show) {
      out.shows.push_back(s.text);
      out.delays.push_back(t.letterDelay());
      out.silenceToggles += s.toggleSilence;
    }
  }
  out.visible = t.visible();
  out.malformed = t.malformed();
  return out;
}

TEST(DialogueMarkup, LinesTypeAndSkipAsTheirMarksSay) {
  const std::string longPrefix(120, 'x');
  struct Case {
    std::string line, visible, skipped;
    size_t steps;
    bool malformed;
  };
  // `steps` counts Show steps: a speed command adds none, a whole tag adds one, and any other
  // character adds one. So <b>bold</b>! takes 1 + 4 + 1 + 1 = 7. In the row with a<b before <i>,
  // the stray < is typed alone and the later tag still arrives whole.
  const Case cases[] = {
      {"ab&0.5&cdefgh", "abcdefgh", "abcdefgh", 8, false},
      {"Hi @secret@ there", "Hi secret there", "Hi  there", 15, false},
      {"%note% ok", "%note% ok", " ok", 9, false},
      {"~hush~ loud", "~hush~ loud", "~hush~ loud", 11, false},
      {"<b>bold</b>!", "<b>bold</b>!", "<b>bold</b>!", 7, false},
      // A tag far into a long line still arrives whole.
      {longPrefix + "<b>y</b>", longPrefix + "<b>y</b>", longPrefix + "<b>y</b>", 123, false},
      {"&0.05&ab", "ab", "ab", 2, false},
      // Bad marks are typed as plain text and the rest of the line goes on.
      {"a&0.5", "a&0.5", "a&0.5", 5, true},
      {"a&fast&b", "a&fast&b", "a&fast&b", 8, true},
      {"x&-1&y", "x&-1&y", "x&-1&y", 6, true},
      {"&&x", "&&x", "&&x", 3, true},
      {"a<b", "a<b", "a<b", 3, true},
      {"a<b <i>c</i>", "a<b <i>c</i>", "a<b <i>c</i>", 7, true},
      {"end&", "end&", "end&", 4, true},
      {"end<", "end<", "end<", 4, true},
      {"&0.5\n&x", "&0.5\n&x", "&0.5\n&x", 7, true},  // a command does not span lines
      {"", "", "", 0, false},
  };
  LogCapture log;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    log.clear();
    Typed t = type(c.line);
    EXPECT_EQ(t.visible, c.visible);
    EXPECT_EQ(t.shows.size(), c.steps);
    EXPECT_EQ(t.malformed, c.malformed);
    // Checked before skippedLine runs, so the count covers typing alone. The row with two
    // unmatched & marks still logs once.
    EXPECT_EQ(log.lines().size(), c.malformed ? 1u : 0u) << "one log line per bad line";
    EXPECT_EQ(dialogueMarkup::skippedLine(c.line), c.skipped);
  }
}

TEST(DialogueMarkup, SpeedCommandsSetTheDelayOfTheLettersAfterThem) {
  Typed t = type("ab&0.5&cd&0.02&e");
  // a and b keep the starting delay of 0.02, c and d get 0.5, and e is back at 0.02.
  EXPECT_EQ(t.delays, (std::vector<float>{0.02f, 0.02f, 0.5f, 0.5f, 0.02f}));
  EXPECT_EQ(type("<b>x</b>").shows, (std::vector<std::string>{"<b>", "x", "</b>"}));
  EXPECT_EQ(type("~a~").silenceToggles, 2);
  EXPECT_EQ(type("%~%").silenceToggles, 1);
}

TEST(DialogueMarkup, AWordThatWouldOverflowStartsANewLineWithItsSpace) {
  // A field five letters wide.
  auto wraps = [](const std::string& visible, const std::string& word) {
    // With no newline yet the whole text is the last line; otherwise it starts just after the last
    // newline.
    std::string lastLine = visible.substr(visible.rfind('\n') == std::string::npos ? 0 : visible.rfind('\n') + 1);
    return lastLine.size() + word.size() > 5;
  };
  Typed t = type("aaa bb ccc", wraps);
  // The word is passed without its space: 3 + 2 = 5 still fits, so bb stays. Then "aaa bb" gives 6
  // + 3 = 9, and the break goes in before the space.
  EXPECT_EQ(t.visible, "aaa bb\n ccc");
  EXPECT_EQ(t.breaks, 1);
  // 3 + 3 = 6 is too wide, and the break lands before the first of the three spaces, which all
  // move down.
  EXPECT_EQ(type("aaa   bbb", wraps).visible, "aaa\n   bbb");
}

TEST(DialogueMarkup, RemoveBetweenTakesTheShortestRunWithinALine) {
  struct Case { const char* in; const char* delimiters; const char* out; };
  // Delimiters are read in twos, opener then closer, and the pairs are applied in order. In the
  // first row a longest match would leave only "ac".
  const Case cases[] = {
      {"a&1&b&2&c", "&&", "abc"},
      {"a%x%b%y", "%%", "ab%y"},
      {"a%x\ny%b", "%%", "a%x\ny%b"},
      {"@a%b@c%", "%%@@", "@a"},  // %b@c% goes first, which leaves one @ with no partner
      {"(a)(b)", "()", ""},
      {"abc", "&", "abc"},  // an odd delimiter is no pair
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(dialogueMarkup::removeBetween(c.in, c.delimiters), c.out);
  }
  // The index may point at spaces, which are passed over. No word after it, or an index past the
  // end, gives an empty string.
  EXPECT_EQ(dialogueMarkup::getNextWord("one  two three", 3), "two");
  EXPECT_EQ(dialogueMarkup::getNextWord("one ", 3), "");
  EXPECT_EQ(dialogueMarkup::getNextWord("one", 10), "");
}

TEST(DialogueMarkup, TheFirstVowelOfAGroupBlipsThenTheCountRunsDown) {
  struct Case { const char* text; int delay; const char* blips; };
  // In bcebce, b blips because the count is at 0, and c is silent while it runs down. Each e blips
  // in spite of the count, because the consonants between them start a new vowel group.
  const Case cases[] = {
      {"ae bc", 5, "10000"},
      {"abcdefgh", 0, "11111111"},
      {"bcebce", 5, "101001"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // blip() updates both from letter to letter, so they are set afresh for each text.
    bool firstVowel = true;
    int current = 0;
    std::string got;
    for (const char* p = c.text; *p; ++p) got += dialogueMarkup::blip(*p, firstVowel, current, c.delay) ? '1' : '0';
    EXPECT_EQ(got, c.blips);
  }
}

}  // namespace
}  // namespace spire

namespace spire {
namespace {

// Lines made of markup characters in every order: typing always ends, never shows more than
// the line holds, and the visible text is exactly what the steps added.
TEST(DialogueMarkup, AnyMixOfMarksTypesWithinTheLine) {
  LogCapture quiet;
  Random r(99);
  // Holds the digits and dot of 0.5, so that valid speed commands turn up as well as broken ones.
  const std::string alphabet = "ab &<>@%~0.5\n";
  for (int n = 0; n < 3000; ++n) {
    std::string line;
    const int length = r.rangeInt(0, 40);
    for (int i = 0; i < length; ++i) line += alphabet[size_t(r.rangeInt(0, int(alphabet.size()) - 1))];
    SCOPED_TRACE(line);
    LineTyper t(line);
    TypingStep s;
    std::string built;
    size_t steps = 0;
    bool alternate = false;
    // Answers yes on every other call, so a typer that asks again right after a break is told no
    // and can move on.
    auto wraps = [&](const std::string&, const std::string&) { return alternate = !alternate; };
    while (t.next(s, wraps)) {
      // Each Show adds at least one character and breaks cannot follow one another without end, so
      // twice the length plus one is enough. The assert turns an endless loop into a failure.
      ASSERT_LE(++steps, 2 * line.size() + 1) << "typing must end";
      if (s.kind == TypingStep::Kind::Break) built += '\n';
      if (s.kind == TypingStep::Kind::Show) built += s.text;
    }
    EXPECT_EQ(t.visible(), built);
    EXPECT_LE(dialogueMarkup::skippedLine(line).size(), line.size());
  }
}

}  // namespace
}  // namespace spire

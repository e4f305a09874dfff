/*
 * Reads dialogue markup in two ways that must agree. LineTyper::next() walks a line one step at a
 * time, keeping the visible text and letter delay between calls, while skippedLine() produces the
 * finished text in one go. Both use speedSpan() to judge a speed command, so a bad one stays as
 * text either way. blip() keeps no state of its own: the caller holds the counters.
 */
#include "story/dialogue_markup.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "platform/core/log.h"

namespace spire {

namespace {

// The span from an '&' at `at` to its closing '&', when both are there and the number between
// them parses as a finite delay of 0 or more seconds.
struct SpeedSpan {
  size_t end = 0;  // index of the closing '&'
  float seconds = 0;
};

std::optional<size_t> closingAmp(std::string_view s, size_t at) {
  size_t close = s.find('&', at + 1);
  if (close == std::string_view::npos) return std::nullopt;
  return close;
}

std::optional<float> parseDelay(std::string_view text) {
  // Plain decimals only ("0.05", "2"): no sign, exponent, "inf" or "nan". Checked here rather
  // than with chars_format::fixed, which the browser build's library does not take for floats.
  if (text.find_first_not_of("0123456789.") != std::string_view::npos ||
      std::count(text.begin(), text.end(), '.') > 1)
    return std::nullopt;
  float v = 0;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // The whole text must be used up, so "0.05" passes, while "." and the empty text in "&&" are
  // refused.
  if (ec != std::errc() || p != text.data() + text.size() || text.empty()) return std::nullopt;
  if (!std::isfinite(v) || v < 0) return std::nullopt;
  return v;
}

std::optional<SpeedSpan> speedSpan(std::string_view s, size_t at) {
  auto close = closingAmp(s, at);
  if (!close) return std::nullopt;
  // For "&0.05&" at 0 the closing index is 5, so the four characters from index 1 are parsed.
  auto v = parseDelay(s.substr(at + 1, *close - at - 1));
  if (!v) return std::nullopt;
  return SpeedSpan{*close, *v};
}

// A tag runs from '<' to the first '>' with no other '<' or line break between.
std::optional<size_t> tagEnd(std::string_view s, size_t at) {
  for (size_t j = at + 1; j < s.size(); ++j) {
    if (s[j] == '>') return j;
    if (s[j] == '<' || s[j] == '\n') return std::nullopt;
  }
  return std::nullopt;
}

bool isVowel(char c) {
  // Folds ASCII capitals only; accented letters do not count as vowels.
  c = char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u';
}

}  // namespace

namespace dialogueMarkup {

std::string removeBetween(std::string_view s, std::string_view delimiters) {
  std::string cur(s);
  // Steps by pairs; a last delimiter without a partner is ignored.
  for (size_t p = 0; p + 1 < delimiters.size(); p += 2) {
    const char open = delimiters[p], close = delimiters[p + 1];
    std::string out;
    out.reserve(cur.size());
    size_t i = 0;
    while (i < cur.size()) {
      if (cur[i] == open) {
        // Starts after the opener, so one character can serve as both ends: "a%b%c" becomes "ac".
        // If a line break or the end comes first, the opener is kept as text.
        size_t j = i + 1;
        while (j < cur.size() && cur[j] != close && cur[j] != '\n') ++j;
        if (j < cur.size() && cur[j] == close) {
          i = j + 1;
          continue;
        }
      }
      out += cur[i++];
    }
    cur = std::move(out);
  }
  return cur;
}

// Starts one past index, which is normally a space: for "the cat sat" and 3 it gives "cat". The
// word is returned as written, markup included.
std::string getNextWord(std::string_view text, size_t index) {
  size_t i = index + 1;
  while (i < text.size() && text[i] == ' ') ++i;
  size_t j = i;
  while (j < text.size() && text[j] != ' ') ++j;
  return i < text.size() ? std::string(text.substr(i, j - i)) : std::string();
}

std::string skippedLine(std::string_view line) {
  std::string out;
  out.reserve(line.size());
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '&') {
      if (auto span = speedSpan(line, i)) {
        // The loop's own ++i then steps past the closing '&'.
        i = span->end;
        continue;
      }
      // A bad command stays as text, closing '&' included, as it was typed.
      if (auto close = closingAmp(line, i)) {
        out.append(line.substr(i, *close - i + 1));
        // Keeps the closing '&' from opening another command: "&x&0.5&" stays whole, just as
        // LineTyper types it.
        i = *close;
        continue;
      }
    }
    out += line[i];
  }
  return removeBetween(out, "%%@@");
}

// With blipDelay 5 and currentBlip 5, "hello" blips on e and o: h counts down to 4, e forces a
// blip and resets to 5, the two l's count to 3 and reopen the vowel group, and o forces the next.
// In "ou" only the o forces one.
bool blip(char shown, bool& firstVowel, int& currentBlip, int blipDelay) {
  if (isVowel(shown)) {
    if (firstVowel) currentBlip = 0;
    firstVowel = false;
  } else {
    firstVowel = true;
  }
  if (currentBlip == 0 || blipDelay == 0) {
    currentBlip = blipDelay;
    return true;
  }
  currentBlip -= 1;
  return false;
}

}  // namespace dialogueMarkup

LineTyper::LineTyper(std::string line, float letterDelay) : line_(std::move(line)), delay_(letterDelay) {}

void LineTyper::reportMalformed(std::string_view what) {
  if (!malformed_) debugLog::warning(std::string("Dialogue: ") + std::string(what) + " shown as text in: " + line_);
  malformed_ = true;
}

bool LineTyper::next(TypingStep& out, const WrapTest& wraps) {
  while (i_ < line_.size()) {
    const char c = line_[i_];
    // Cleared on every pass, so no text or flag from the previous step reaches the caller.
    out = TypingStep{};
    const bool plain = i_ < plainUntil_;
    if (!plain && c == '&') {
      if (auto span = speedSpan(line_, i_)) {
        delay_ = span->seconds;
        i_ = span->end + 1;
        out.kind = TypingStep::Kind::Speed;
        out.seconds = delay_;
        return true;
      }
      auto close = closingAmp(line_, i_);
      reportMalformed(close ? "a speed command that does not parse" : "an unclosed speed command");
      // Marks the bad command as plain, then falls through to show this '&' as a letter. For "&x&"
      // at 0 this is 3, so the closing '&' is not read as a new opener.
      plainUntil_ = close ? *close + 1 : i_ + 1;
    } else if (!plain && c == '@') {
      // Passes over the '@' without a step, so it costs no wait.
      ++i_;
      continue;
    } else if (c == ' ' && !brokeBeforeSpace_ && wraps &&
               wraps(visible_, dialogueMarkup::getNextWord(line_, i_))) {
      // The index stays on the space, so the next call meets it again; this flag makes that call
      // show the space instead of breaking forever. The line break therefore comes before the
      // space in the visible text.
      brokeBeforeSpace_ = true;
      visible_ += '\n';
      out.kind = TypingStep::Kind::Break;
      return true;
    } else if (!plain && c == '<') {
      if (auto end = tagEnd(line_, i_)) {
        out.text = line_.substr(i_, *end - i_ + 1);
        // The blip rule hears one consonant for the whole tag, so a vowel after it starts a new
        // group.
        out.shown = '>';
        visible_ += out.text;
        i_ = *end + 1;
        return true;
      }
      // Only the '<' itself becomes plain; the characters after it are still read as markup.
      reportMalformed("an unclosed tag");
    }
    // The space after a break has now been handled, so the next space is tested for wrapping
    // again.
    brokeBeforeSpace_ = false;
    out.kind = TypingStep::Kind::Show;
    out.text = std::string(1, c);
    out.shown = c;
    out.toggleSilence = !plain && c == '~';
    visible_ += c;
    ++i_;
    return true;
  }
  return false;
}

}  // namespace spire

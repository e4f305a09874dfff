/*
 * Turns arbitrary bytes into short printable text for messages. quote wraps the result of escape,
 * which limits how much input it takes, then walks it once, copying printable ASCII and whole
 * UTF-8 characters and spelling control bytes and broken sequences as backslash escapes.
 * utf8CharLength decides which bytes from 0x80 up may pass through unchanged.
 */
#include "platform/core/quote.h"

#include <cstdio>

namespace spire {

size_t utf8CharLength(std::string_view text, size_t i) {
  const auto at = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char c = at(i);
  if (c < 0x80) return 1;
  // 0xC0 and 0xC1 could only start overlong forms of ASCII, and nothing above 0xF4 starts a
  // character, so they get length 0 like a stray continuation byte.
  size_t len = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
  if (len == 0 || i + len > text.size()) return 0;
  for (size_t k = 1; k < len; ++k)
    if ((at(i + k) & 0xC0) != 0x80) return 0;
  const unsigned char c1 = at(i + 1);
  if (c == 0xE0 && c1 < 0xA0) return 0;   // overlong
  if (c == 0xED && c1 >= 0xA0) return 0;  // a UTF-16 surrogate
  if (c == 0xF0 && c1 < 0x90) return 0;   // overlong
  if (c == 0xF4 && c1 >= 0x90) return 0;  // above U+10FFFF
  return len;
}

std::string escape(std::string_view text, size_t maxBytes) {
  std::string out;
  // The limit counts input bytes, not output: an ESC byte becomes the four characters \x1b, so the
  // result can be longer than maxBytes.
  size_t n = text.size() < maxBytes ? text.size() : maxBytes;
  // Cut on a character boundary so the message stays valid UTF-8.
  while (n < text.size() && n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  out.reserve(n + 8);
  for (size_t i = 0; i < n; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else if (c == '\t') out += "\\t";
    else if (c == '\\') out += "\\\\";
    else if (c < 0x20 || c == 0x7f) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", c);
      out += buf;
    } else if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (size_t len = utf8CharLength(text.substr(0, n), i)) {
      out.append(text.substr(i, len));
      // The loop's own ++i adds the last step: a 3-byte character at 5 sets i to 7, and the next
      // pass starts at 8.
      i += len - 1;
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", c);
      out += buf;
    }
  }
  if (text.size() > n) out += "...";
  return out;
}

std::string quote(std::string_view text, size_t maxBytes) { return "'" + escape(text, maxBytes) + "'"; }

}  // namespace spire

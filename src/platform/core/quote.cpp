#include "platform/core/quote.h"

#include <cstdio>

namespace spire {

std::string escape(std::string_view text, size_t maxBytes) {
  std::string out;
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
    } else {
      out += static_cast<char>(c);
    }
  }
  if (text.size() > n) out += "...";
  return out;
}

std::string quote(std::string_view text, size_t maxBytes) { return "'" + escape(text, maxBytes) + "'"; }

}  // namespace spire

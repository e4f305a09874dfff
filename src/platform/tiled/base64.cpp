/*
 * Converts between bytes and base64 text. Decoding feeds six bits per character into an
 * accumulator and emits a byte once eight are waiting, so white space may fall anywhere; encoding
 * takes three bytes at a time, then pads the one or two left over.
 */
#include "platform/tiled/base64.h"

#include <array>
#include <cstdint>

namespace spire::tiled {

bool decodeBase64(std::string_view text, std::string& out) {
  static const auto table = [] {
    std::array<int8_t, 256> t{};
    t.fill(-1);
    const char* chars = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int i = 0; i < 64; ++i) t[uint8_t(chars[i])] = int8_t(i);
    return t;
  }();
  out.clear();
  out.reserve(text.size() * 3 / 4);
  uint32_t acc = 0;
  int bits = 0;
  bool padding = false;
  for (char ch : text) {
    if (ch == ' ' || ch == '\n' || ch == '\r' || ch == '\t') continue;
    if (ch == '=') { padding = true; continue; }
    if (padding) return false;  // data after padding
    int v = table[uint8_t(ch)];
    if (v < 0) return false;
    // Bits already emitted stay above the waiting ones and the 0xFF mask drops them. For "TWFu"
    // the first two values, 19 and 22, make 1238 with 12 bits waiting; shifted down by 4 that is
    // 77, 'M'.
    acc = (acc << 6) | uint32_t(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(char((acc >> bits) & 0xFF));
    }
  }
  return true;
}

std::string encodeBase64(std::string_view in) {
  static const char* chars = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((in.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 2 < in.size(); i += 3) {
    uint32_t v = (uint32_t(uint8_t(in[i])) << 16) | (uint32_t(uint8_t(in[i + 1])) << 8) | uint8_t(in[i + 2]);
    out += {chars[v >> 18], chars[(v >> 12) & 63], chars[(v >> 6) & 63], chars[v & 63]};
  }
  // A lone 'M' (77) gives 19 and 16, so "TQ==".
  if (i + 1 == in.size()) {
    uint32_t v = uint32_t(uint8_t(in[i])) << 16;
    out += {chars[v >> 18], chars[(v >> 12) & 63], '=', '='};
  } else if (i + 2 == in.size()) {
    uint32_t v = (uint32_t(uint8_t(in[i])) << 16) | (uint32_t(uint8_t(in[i + 1])) << 8);
    out += {chars[v >> 18], chars[(v >> 12) & 63], chars[(v >> 6) & 63], '='};
  }
  return out;
}

}  // namespace spire::tiled

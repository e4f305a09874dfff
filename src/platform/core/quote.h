#pragma once
// Quoting file content and user input for messages: control characters (CR, LF, ESC...) are
// escaped so a hostile file cannot rewrite the terminal or forge log lines, and long content is
// cut so one bad attribute cannot turn an error into a megabyte of text.
#include <string>
#include <string_view>

namespace spire {

// 'text' in single quotes, escaped, at most maxBytes of the content followed by "..." when cut.
std::string quote(std::string_view text, size_t maxBytes = 64);
// The same without the quotes. Bytes that are not valid UTF-8 are shown as \xNN, so a message
// (or a JSON line) that echoes a file stays valid text.
std::string escape(std::string_view text, size_t maxBytes = 64);
// The length of the valid UTF-8 character that starts at text[i] (1 for ASCII), or 0 when the
// bytes there are not one (a stray continuation byte, a cut or overlong sequence, a surrogate).
size_t utf8CharLength(std::string_view text, size_t i);

}  // namespace spire

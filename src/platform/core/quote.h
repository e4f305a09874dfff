#pragma once
// Quoting file content and user input for messages: control characters (CR, LF, ESC...) are
// escaped so a hostile file cannot rewrite the terminal or forge log lines, and long content is
// cut so one bad attribute cannot turn an error into a megabyte of text.
#include <string>
#include <string_view>

namespace spire {

// 'text' in single quotes, escaped, at most maxBytes of the content followed by "..." when cut.
std::string quote(std::string_view text, size_t maxBytes = 64);
// The same without the quotes.
std::string escape(std::string_view text, size_t maxBytes = 64);

}  // namespace spire

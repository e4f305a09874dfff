#pragma once
// Base64 as Tiled writes layer data: the standard alphabet with '=' padding; white space between
// characters is allowed when reading.
#include <string>
#include <string_view>

namespace spire::tiled {

// False on a character outside the alphabet or data after the padding.
bool decodeBase64(std::string_view text, std::string& out);
std::string encodeBase64(std::string_view bytes);

}  // namespace spire::tiled

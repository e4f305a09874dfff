#pragma once
// Opens a web page in the system's browser. Only plain http and https addresses are opened, and
// never through a shell: the address goes to the platform's own opener (SDL_OpenURL). A run with
// no display (headless, offscreen) logs the address and opens nothing.
#include <string_view>

namespace spire {

// True for an http:// or https:// address with a host and no spaces or control characters.
bool isWebAddress(std::string_view url);
// False (logged) when the address is refused or the platform could not open it.
bool openURL(std::string_view url);

}  // namespace spire

/*
 * Checks that an address is a plain web address, then hands it to SDL or, with no display, just
 * logs it.
 */
#include "platform/render/open_url.h"

#include <cctype>
#include <cstring>
#include <string>

#include <SDL2/SDL.h>

#include "platform/core/log.h"

namespace spire {

bool isWebAddress(std::string_view url) {
  std::string_view rest;
  auto starts = [&](std::string_view scheme) {
    if (url.size() < scheme.size()) return false;
    for (size_t i = 0; i < scheme.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    rest = url.substr(scheme.size());
    return true;
  };
  if (!starts("https://") && !starts("http://")) return false;
  if (rest.empty() || rest[0] == '/' || rest[0] == '.' || rest[0] == ':' || rest[0] == '@') return false;
  // The unsigned cast keeps bytes above 0x7f, as in UTF-8, from comparing as negative and being
  // refused as control characters.
  for (char c : rest)
    if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f || c == '"' || c == '\\' || c == '<' || c == '>' ||
        c == '`')
      return false;
  return true;
}

bool openURL(std::string_view url) {
  if (!isWebAddress(url)) {
    debugLog::error("openURL: refused an address that is not http or https");
    return false;
  }
  // A string_view need not end in a null, which SDL_OpenURL requires, hence the copy.
  const std::string address(url);
  const char* driver = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetCurrentVideoDriver() : nullptr;
  if (!driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) {
    debugLog::info("openURL: no display to open " + address + " on");
    return true;
  }
  if (SDL_OpenURL(address.c_str()) != 0) {
    debugLog::error(std::string("openURL: the platform could not open the page: ") + SDL_GetError());
    return false;
  }
  debugLog::info("openURL: opened " + address);
  return true;
}

}  // namespace spire

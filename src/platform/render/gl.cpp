/*
 * Defines the GL function pointers and fills them from the current context, tracking whether one
 * is loaded and which generation it is.
 */
#include "platform/render/gl.h"

#include <SDL2/SDL.h>

#include <string>

#include "platform/core/log.h"

namespace spire::gl {

#define SPIRE_GL_DEFINE(type, name) type name = nullptr;
SPIRE_GL_FUNCTIONS(SPIRE_GL_DEFINE)
#undef SPIRE_GL_DEFINE

namespace {
bool gLoaded = false;
bool gES = false;
unsigned gGeneration = 0;
}  // namespace

bool load() {
  bool ok = true;
// The loop over names goes on after a failure, so one run logs each missing function.
#define SPIRE_GL_LOAD(type, name)                                              \
  name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name));            \
  if (!name) {                                                                 \
    debugLog::error("GL function gl" #name " is missing from this context");   \
    ok = false;                                                                \
  }
  SPIRE_GL_FUNCTIONS(SPIRE_GL_LOAD)
#undef SPIRE_GL_LOAD
  if (!ok) return false;
  const char* version = reinterpret_cast<const char*>(GetString(GL_VERSION));
  gES = version && std::string(version).find("OpenGL ES") != std::string::npos;
  gLoaded = true;
  // Reached only on full success; meshes compare this number to know when to recreate their
  // buffers.
  ++gGeneration;
  return true;
}

bool loaded() { return gLoaded; }
// Leaves the pointers' values as they are.
void unload() {
  gLoaded = false;
  ++gGeneration;
}
unsigned contextGeneration() { return gGeneration; }
bool isES() { return gES; }

}  // namespace spire::gl

# The browser build (preset "web", run by scripts/web): the libraries come from the prefix that
# scripts/web builds with emscripten, and emscripten's older libc++ gets the few C++20 pieces it
# lacks from src/platform/web/shims.
set(SPIRE_WEB_PREFIX "${CMAKE_PREFIX_PATH}")
if(NOT EXISTS "${SPIRE_WEB_PREFIX}/include/SDL2/SDL.h")
  message(FATAL_ERROR "web: no library prefix at '${SPIRE_WEB_PREFIX}'; build with scripts/web")
endif()

# SDL 2's folder goes ahead of emscripten's own SDL 1 headers (a system folder of its compiler):
# plain -I flags, which CMake would otherwise turn into system folders behind it.
add_compile_options("-I${PROJECT_SOURCE_DIR}/src/platform/web/shims" "-I${SPIRE_WEB_PREFIX}/include/SDL2"
                    "-I${SPIRE_WEB_PREFIX}/include")
link_directories("${SPIRE_WEB_PREFIX}/lib")
# The readers report bad files by exception; emscripten leaves catching off unless asked.
add_compile_options(-fexceptions)
# Static libraries that others in the list need go after them.
set(CMAKE_CXX_STANDARD_LIBRARIES "-lSDL2_ttf -lfreetype -lSDL2_image -lSDL2 -lz")

add_link_options(
  -fexceptions
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH -sINITIAL_MEMORY=67108864
  -sFORCE_FILESYSTEM -lidbfs.js
  "SHELL:--js-library ${PROJECT_SOURCE_DIR}/src/platform/web/browser_library.js"
  "-sEXPORTED_FUNCTIONS=['_main','_spire_state']"
  "-sEXPORTED_RUNTIME_METHODS=['UTF8ToString','FS','ENV','addRunDependency','removeRunDependency']"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets")

# Installs the built game into a fresh prefix and runs the installed copy headless: it must find
# its assets under the prefix, not in the source tree it was built from.
#   cmake -DBUILD=<build dir> -DPREFIX=<empty prefix> -P install_test.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "install failed: ${rc}")
endif()
foreach(f games/spire share/spire/assets/shaders share/spire/assets/tilesets/base.tmx
          share/spire/assets/fonts/DejaVuSans.ttf share/spire/assets/fonts/DejaVuSans-Bold.ttf
          share/man/man6/spire.6.gz share/doc/spire/copyright share/doc/spire/changelog.gz
          share/applications/spire.desktop share/icons/hicolor/256x256/apps/spire.png)
  if(NOT EXISTS ${PREFIX}/${f})
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()

unset(ENV{SPIRE_ASSETS})
set(ENV{SPIRE_DATA_DIR} ${PREFIX}/data)
file(MAKE_DIRECTORY ${PREFIX}/data)
execute_process(COMMAND ${PREFIX}/games/spire --headless --frames 200
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "installed game failed (${rc}):\n${out}\n${err}")
endif()
file(REAL_PATH ${PREFIX}/share/spire/assets expected)
string(FIND "${out}${err}" "assets: ${expected}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "installed game did not use its installed assets:\n${out}${err}")
endif()
string(FIND "${out}" "scene \"introduction\"" at)
if(at EQUAL -1)
  message(FATAL_ERROR "installed game did not boot into its first scene:\n${out}")
endif()

# The manual page names every option the game takes.
execute_process(COMMAND ${PREFIX}/games/spire --help OUTPUT_VARIABLE help RESULT_VARIABLE rc)
file(READ ${CMAKE_CURRENT_LIST_DIR}/../../cmake/packaging/spire.6 man)
string(REPLACE "\\-" "-" man "${man}")
string(REGEX MATCHALL "\n  --[a-z-]+" options "${help}")
list(LENGTH options count)
if(NOT rc EQUAL 0 OR count LESS 5)
  message(FATAL_ERROR "spire --help (${rc}) listed ${count} options:\n${help}")
endif()
foreach(o ${options})
  string(STRIP "${o}" o)
  string(FIND "${man}" "${o}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the manual page (cmake/packaging/spire.6) does not name ${o}")
  endif()
endforeach()

# Build helpers: every module, test suite, benchmark and tool is one folder with a small
# CMakeLists.txt that calls one of these. Sources are globbed so adding a file needs no edit.

include_guard(GLOBAL)
include(${CMAKE_CURRENT_LIST_DIR}/SpireSanitizerEnv.cmake)

# Adds every direct subfolder of DIR that holds a CMakeLists.txt.
function(spire_add_subdirectories dir)
  file(GLOB children LIST_DIRECTORIES true "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*")
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# spire_module(NAME DEPS a b SYSTEM_DEPS x y)
# A static library from every .cpp under the current folder. Public include root is src/.
function(spire_module name)
  cmake_parse_arguments(M "" "" "DEPS;SYSTEM_DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.c")
  foreach(ex ${M_EXCLUDE})
    list(FILTER srcs EXCLUDE REGEX "${ex}")
  endforeach()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_compile_definitions(${name} PUBLIC SPIRE_ASSET_DIR="${SPIRE_ASSET_DIR}")
  target_link_libraries(${name} PUBLIC ${M_DEPS})
  if(M_SYSTEM_DEPS)
    target_link_libraries(${name} PUBLIC ${M_SYSTEM_DEPS})
  endif()
  set_property(GLOBAL APPEND PROPERTY SPIRE_MODULES ${name})
endfunction()

# spire_test(NAME LABEL label DEPS a b)
# A GoogleTest program from every .cpp in the current folder, registered with ctest.
function(spire_test name)
  cmake_parse_arguments(T "" "LABEL" "DEPS;SOURCES" ${ARGN})
  if(T_SOURCES)
    set(srcs ${T_SOURCES})
  else()
    file(GLOB srcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${T_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
  target_compile_definitions(${name} PRIVATE SPIRE_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data")
  gtest_discover_tests(${name}
    PROPERTIES LABELS "${T_LABEL}"
               ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy;${SPIRE_SANITIZER_TEST_ENV}"
    DISCOVERY_TIMEOUT 60)
endfunction()

# spire_bench(NAME DEPS a b): a Google Benchmark program from the .cpp files of the folder.
function(spire_bench name)
  cmake_parse_arguments(B "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${B_DEPS} benchmark::benchmark)
endfunction()

# spire_fuzz(NAME SOURCE file DEPS a b CORPUS dir)
# With SPIRE_FUZZ and clang: a libFuzzer binary. Otherwise a replay program that feeds every file
# of the corpus through the same entry point; it runs as a test so the corpus never regresses.
function(spire_fuzz name)
  cmake_parse_arguments(F "" "SOURCE;CORPUS;LABEL" "DEPS" ${ARGN})
  if(SPIRE_FUZZ AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    add_executable(${name} ${F_SOURCE})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(${name} PRIVATE ${F_DEPS})
  else()
    add_executable(${name}_replay ${F_SOURCE} "${PROJECT_SOURCE_DIR}/cmake/fuzz_replay_main.cpp")
    target_link_libraries(${name}_replay PRIVATE ${F_DEPS})
    if(SPIRE_BUILD_TESTS AND F_CORPUS)
      add_test(NAME ${name}_corpus COMMAND ${name}_replay ${F_CORPUS})
      set_tests_properties(${name}_corpus PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
      set_tests_properties(${name}_corpus PROPERTIES LABELS "${F_LABEL}")
    endif()
  endif()
endfunction()

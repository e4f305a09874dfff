# For the sanitized build's tests: SDL loads Mesa's GL driver with dlopen and unloads it at exit,
# so LeakSanitizer reports what the driver keeps for the process as leaks from "<unknown module>"
# (it can no longer name the unloaded library) and every windowed run exits non-zero. Preloading
# the driver keeps it mapped, so those allocations stay reachable; the suppressions file names
# the driver's and the runtimes' own leftovers. The sanitizer runtime must come first.
include_guard(GLOBAL)

set(SPIRE_SANITIZER_TEST_ENV "")
if(SPIRE_SANITIZE)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libasan.so
                  OUTPUT_VARIABLE asan_lib OUTPUT_STRIP_TRAILING_WHITESPACE)
  set(preload "")
  if(EXISTS "${asan_lib}")
    list(APPEND preload "${asan_lib}")
    foreach(lib libEGL_mesa.so.0 libGLX_mesa.so.0 dri/swrast_dri.so)
      find_file(found_${lib} ${lib} PATHS /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE} /usr/lib64 /usr/lib NO_DEFAULT_PATH)
      if(found_${lib})
        list(APPEND preload "${found_${lib}}")
      endif()
    endforeach()
  endif()
  string(REPLACE ";" ":" preload "${preload}")
  set(SPIRE_SANITIZER_TEST_ENV
      "LD_PRELOAD=${preload}"
      "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/sanitizers/lsan.supp:print_suppressions=0")
endif()

# Every test added with add_test gets the same environment (the GoogleTest programs get it through
# spire_test). Child processes of a test (a cmake script's spire runs) inherit it; cmake and ctest
# run fine with the runtime preloaded.
if(SPIRE_SANITIZER_TEST_ENV)
  set(SPIRE_SANITIZER_ENV_MODS "")
  foreach(kv ${SPIRE_SANITIZER_TEST_ENV})
    string(FIND "${kv}" "=" at)
    string(SUBSTRING "${kv}" 0 ${at} k)
    math(EXPR at "${at} + 1")
    string(SUBSTRING "${kv}" ${at} -1 v)
    list(APPEND SPIRE_SANITIZER_ENV_MODS "${k}=set:${v}")
  endforeach()
  function(add_test)
    _add_test(${ARGV})
    cmake_parse_arguments(T "" "NAME" "" ${ARGV})
    if(T_NAME)
      set_property(TEST ${T_NAME} APPEND PROPERTY ENVIRONMENT_MODIFICATION ${SPIRE_SANITIZER_ENV_MODS})
    endif()
  endfunction()
endif()

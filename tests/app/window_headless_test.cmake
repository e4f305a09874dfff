# One control session run twice, in a hidden offscreen window and with --headless: the same
# commands answer the same lines (states, widgets, objects), through the boot, the menus by
# tapping, a climb, the pause menu and back.
#   cmake -DSPIRE=<spire executable> -DWORK=<scratch dir> -P window_headless_test.cmake
cmake_policy(SET CMP0057 NEW)  # if(IN_LIST)
file(REMOVE_RECURSE ${WORK})

set(climb "")
foreach(i RANGE 1 5)
  math(EXPR crouch "3 + (${i} * 5) % 17")
  string(APPEND climb "press right\nstep ${crouch}\nrelease right\nstep 25\n")
endforeach()
file(WRITE ${WORK}/commands.txt
  "step 150\nui\nscene mainMenu\nstep 120\nstep 90\nui\ntap PLAY\nstep 120\nscene tower0\nstep 30\n"
  "objects Player\n${climb}objects Player\nbutton Back down\nstep 1\nbutton Back up\nstep 90\nui\n"
  "tap RESUME\nstep 30\nsceneList\nquit\n")

# A small window: llvmpipe draws every frame of the windowed run, about 5 ms each at this size.
function(session name)
  file(REMOVE_RECURSE ${WORK}/data)
  file(MAKE_DIRECTORY ${WORK}/data)
  set(ENV{SPIRE_DATA_DIR} ${WORK}/data)
  execute_process(COMMAND ${SPIRE} --control --scene boot --seed 4 --window 135x240 ${ARGN}
                  INPUT_FILE ${WORK}/commands.txt OUTPUT_FILE ${WORK}/${name}.out ERROR_FILE ${WORK}/${name}.err
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    file(READ ${WORK}/${name}.err err)
    message(FATAL_ERROR "session ${name} failed (${rc}):\n${err}")
  endif()
endfunction()

session(headless --headless)
session(window)

execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/headless.out ${WORK}/window.out RESULT_VARIABLE same)
if(NOT same EQUAL 0)
  message(FATAL_ERROR "a windowed and a headless session answered differently: ${WORK}/headless.out ${WORK}/window.out")
endif()
# The session must have gone where it meant to: into the tower, with a pause menu and back.
file(STRINGS ${WORK}/headless.out lines)
set(seen "")
foreach(l IN LISTS lines)
  string(JSON ok GET "${l}" ok)
  if(NOT ok)
    message(FATAL_ERROR "a command was refused: ${l}")
  endif()
  string(JSON scene ERROR_VARIABLE missing GET "${l}" scene)
  if(missing STREQUAL "NOTFOUND" AND NOT scene IN_LIST seen)
    list(APPEND seen ${scene})
  endif()
endforeach()
foreach(want introduction mainMenu worldMap tower0)
  if(NOT want IN_LIST seen)
    message(FATAL_ERROR "the session never reached ${want} (saw ${seen})")
  endif()
endforeach()

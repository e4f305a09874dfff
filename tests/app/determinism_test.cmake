# Two headless control sessions of tower0 with the same seed and the same commands answer the
# same state line for line and record the same input; a third that replays the recording, with
# only the steps, reaches the same states.
#   cmake -DSPIRE=<spire executable> -DWORK=<scratch dir> -P determinism_test.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data)
set(ENV{SPIRE_DATA_DIR} ${WORK}/data)

# Twenty seconds of play: jumps of different crouch lengths, turns, a super jump, wall taps.
set(commands "")
set(steps "")
foreach(i RANGE 1 20)
  math(EXPR crouch "2 + (${i} * 7) % 21")
  math(EXPR wait "20 + (${i} * 13) % 30")
  if(i EQUAL 7)
    string(APPEND commands "press right\npress left\nstep 40\nrelease left\nrelease right\n")
    string(APPEND steps "step 40\n")
  elseif(i EQUAL 5 OR i EQUAL 13)
    string(APPEND commands "press left\nstep 35\nrelease left\n")
    string(APPEND steps "step 35\n")
  else()
    string(APPEND commands "press right\nstep ${crouch}\nrelease right\n")
    string(APPEND steps "step ${crouch}\n")
  endif()
  string(APPEND commands "step ${wait}\n")
  string(APPEND steps "step ${wait}\n")
endforeach()
file(WRITE ${WORK}/commands.txt "step 30\n${commands}quit\n")
file(WRITE ${WORK}/steps.txt "step 30\n${steps}quit\n")

function(session name input)
  execute_process(COMMAND ${SPIRE} --headless --control --scene tower0 --seed 11 ${ARGN}
                  INPUT_FILE ${WORK}/${input} OUTPUT_FILE ${WORK}/${name}.out ERROR_FILE ${WORK}/${name}.err
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    file(READ ${WORK}/${name}.err err)
    message(FATAL_ERROR "session ${name} failed (${rc}):\n${err}")
  endif()
endfunction()

session(a commands.txt --record ${WORK}/a.rec)
session(b commands.txt --record ${WORK}/b.rec)
session(c steps.txt --replay ${WORK}/a.rec)

execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/a.out ${WORK}/b.out RESULT_VARIABLE same)
if(NOT same EQUAL 0)
  message(FATAL_ERROR "two runs with the same seed and commands answered differently: ${WORK}/a.out ${WORK}/b.out")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/a.rec ${WORK}/b.rec RESULT_VARIABLE same)
if(NOT same EQUAL 0)
  message(FATAL_ERROR "two runs with the same commands recorded different input")
endif()

# The state lines are the answers that name a scene; the replay has no press answers.
file(STRINGS ${WORK}/a.out a_states REGEX "\"scene\"")
file(STRINGS ${WORK}/c.out c_states REGEX "\"scene\"")
list(LENGTH a_states n)
if(n LESS 40)
  message(FATAL_ERROR "expected a state line per step, got ${n}")
endif()
if(NOT a_states STREQUAL c_states)
  message(FATAL_ERROR "replaying the recording reached other states: ${WORK}/a.out ${WORK}/c.out")
endif()
# The session must have played: the player moved and the tower ran.
list(GET a_states -1 last)
string(JSON y GET "${last}" player y)
list(GET a_states 0 first)
string(JSON y0 GET "${first}" player y)
if(y STREQUAL y0)
  message(FATAL_ERROR "the player never moved: ${last}")
endif()

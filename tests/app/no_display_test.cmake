# With no display a played window cannot be seen: the game must say so and fail, not run unseen
# and exit 0.   cmake -DSPIRE=<spire executable> -P no_display_test.cmake
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=SDL_VIDEODRIVER
                        SDL_AUDIODRIVER=dummy ${SPIRE} --frames 5
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(rc EQUAL 0)
  message(FATAL_ERROR "no display, yet the game exited 0:\n${out}${err}")
endif()
if(NOT "${out}${err}" MATCHES "no display to show the game on")
  message(FATAL_ERROR "no display, exit ${rc}, but no word of it:\n${out}${err}")
endif()

# cmake -DCONFIG=<NAME_screenshot.cmake> -DMODE=update|check -P screenshot.cmake
# Runs a program headless for its README picture (see suite_screenshot), then
# either writes the committed picture (update) or compares with it (check).
include(${CONFIG})

set(ENV{SUITE_HEADLESS} 1)
set(ENV{SDL_VIDEODRIVER} dummy)
set(ENV{SDL_AUDIODRIVER} dummy)
set(ENV{SUITE_TIME_LIMIT} 120)
foreach(e IN LISTS ENVS)
  string(FIND "${e}" "=" eq)
  string(SUBSTRING "${e}" 0 ${eq} key)
  math(EXPR from "${eq} + 1")
  string(SUBSTRING "${e}" ${from} -1 value)
  set(ENV{${key}} "${value}")
endforeach()

get_filename_component(fresh_dir ${FRESH} DIRECTORY)
file(MAKE_DIRECTORY ${fresh_dir})
file(REMOVE ${FRESH})
execute_process(COMMAND ${PROGRAM} ${ARGS} WORKING_DIRECTORY ${WORKDIR} RESULT_VARIABLE status)
if(NOT status STREQUAL "0")
  message(FATAL_ERROR "${PROGRAM} ended with status ${status} (the screenshot script must end it with 0)")
endif()
if(NOT EXISTS ${FRESH})
  message(FATAL_ERROR "${PROGRAM} wrote no screenshot ${FRESH} (did the script end it before the moment asked?)")
endif()

set(remake "cmake --build --preset release --target ${NAME}_screenshot, then commit docs/screenshots/${NAME}.png")
if(MODE STREQUAL "update")
  get_filename_component(committed_dir ${COMMITTED} DIRECTORY)
  file(MAKE_DIRECTORY ${committed_dir})
  file(COPY_FILE ${FRESH} ${COMMITTED})
  message(STATUS "Wrote ${COMMITTED}")
elseif(NOT EXISTS ${COMMITTED})
  message(FATAL_ERROR "No committed screenshot ${COMMITTED}: ${remake}")
elseif(NOT EXISTS ${COMPARE})
  # A build of only the program's own targets leaves the comparer out; say so
  # rather than report a changed picture.
  get_filename_component(compare_name ${COMPARE} NAME)
  message(FATAL_ERROR "${COMPARE} is not built: cmake --build <build dir> --target ${compare_name}")
else()
  execute_process(COMMAND ${COMPARE} ${COMMITTED} ${FRESH} RESULT_VARIABLE same)
  if(NOT same STREQUAL "0")
    message(FATAL_ERROR "The program no longer looks like its committed screenshot. "
                        "If the change is meant: ${remake}")
  endif()
endif()

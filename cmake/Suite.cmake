# Shared build settings and helper functions.

add_compile_options(-Wall -Wextra)
# Exact IEEE rounding matters to several programs: never let the compiler relax it.
add_compile_options(-fno-fast-math -ffp-contract=off)
# GCC 12 reports impossible overlaps inside std::string's own copies
# (a known false positive of its -Wrestrict); later releases do not.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  add_compile_options(-Wno-restrict)
endif()

if(SUITE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

find_package(PkgConfig REQUIRED)
find_package(GTest REQUIRED)
find_package(Threads REQUIRED)

# Every name a target links must be a target, so that a library missing from
# the build stops the configuration rather than the link.
set(CMAKE_LINK_LIBRARIES_ONLY_TARGETS ON)
# The toolchain's libraries linked by name come in as targets.
add_library(Suite::dl INTERFACE IMPORTED)
set_property(TARGET Suite::dl PROPERTY IMPORTED_LIBNAME ${CMAKE_DL_LIBS})

# Where every program lands: build/run/<name>/<name>, beside its data folder.
set(SUITE_RUN_DIR ${CMAKE_BINARY_DIR}/run)

# suite_program(NAME SOURCES... [LIBS ...] [FOLDER other] [NO_ARGUMENTS])
# A deliverable program: its binary sits in run/<NAME>/ beside the data the
# asset generator writes there, so relative data names resolve when the
# program runs with that folder as its working directory.
# FOLDER other: the binary sits in run/<other>/ instead and works on the
# data generated for the program <other> (two programs sharing one folder,
# such as an editor and the game whose files it writes).
# NO_ARGUMENTS: the program reads no command line (its main() starts with
# plat::v2::RefuseArguments); the test RefusesACommandLine.NAME starts it
# with one and expects status 2 and the platform's refusal on stderr.
function(suite_program name)
  cmake_parse_arguments(P "NO_ARGUMENTS" "FOLDER" "SOURCES;LIBS" ${ARGN})
  if(NOT P_FOLDER)
    set(P_FOLDER ${name})
  endif()
  add_executable(${name} ${P_SOURCES})
  target_link_libraries(${name} PRIVATE ${P_LIBS})
  set_target_properties(${name} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${SUITE_RUN_DIR}/${P_FOLDER})
  set_property(GLOBAL APPEND PROPERTY SUITE_PROGRAMS ${name})
  if(NOT TARGET assetgen)
    message(FATAL_ERROR "suite_program(${name}): the asset generator (assets/) must come before every program in SUITE_FOLDERS")
  endif()
  if(P_FOLDER STREQUAL name)
    suite_program_assets(${name})
  else()
    add_dependencies(${name} ${P_FOLDER}_assets)
  endif()
  if(P_NO_ARGUMENTS)
    add_test(NAME RefusesACommandLine.${name}
      COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${name}> -DNAME=${name}
              -P ${PROJECT_SOURCE_DIR}/cmake/refuses_arguments.cmake
      WORKING_DIRECTORY ${SUITE_RUN_DIR}/${P_FOLDER})
    set_tests_properties(RefusesACommandLine.${name} PROPERTIES TIMEOUT 60)
    suite_realtime(RefusesACommandLine.${name})
  endif()
endfunction()

# suite_check_program_links(): the test harness is for tests only; a program
# that links it, however indirectly, stops the configuration.
function(suite_check_program_links)
  get_property(programs GLOBAL PROPERTY SUITE_PROGRAMS)
  foreach(program IN LISTS programs)
    set(seen)
    set(queue ${program})
    set(path_${program} ${program})
    while(queue)
      list(POP_FRONT queue target)
      if(target IN_LIST seen OR NOT TARGET ${target})
        continue()
      endif()
      list(APPEND seen ${target})
      if(target STREQUAL "plat_harness")
        string(REPLACE ";" " -> " path "${path_${target}}")
        message(FATAL_ERROR "${program} links the test harness (${path}): programs link their face, "
                            "or plat_launch for scripts and screenshots")
      endif()
      foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
        get_target_property(libs ${target} ${property})
        foreach(lib IN LISTS libs)
          string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" lib "${lib}")
          if(TARGET ${lib} AND NOT lib IN_LIST seen)
            list(APPEND queue ${lib})
            if(NOT DEFINED path_${lib})
              set(path_${lib} ${path_${target}} ${lib})
            endif()
          endif()
        endforeach()
      endforeach()
    endwhile()
  endforeach()
endfunction()

# suite_check_module_includes(): no file includes a header that another module
# keeps to itself. What each module publishes is listed in
# cmake/published_headers.cmake; a file that includes anything else of another
# module stops the configuration, named with its line.

# suite_publish(MODULE headers... [TESTS headers...]): one entry of that list.
function(suite_publish module)
  cmake_parse_arguments(P "" "" "TESTS" ${ARGN})
  set(published_${module} ${P_UNPARSED_ARGUMENTS} PARENT_SCOPE)
  set(published_tests_${module} ${P_TESTS} PARENT_SCOPE)
endfunction()

# True in OUT when PATH matches the patterns (a "!" pattern takes it back out).
function(_suite_header_listed out path)
  set(listed FALSE)
  foreach(pattern IN LISTS ARGN)
    set(negated FALSE)
    if(pattern MATCHES "^!(.*)$")
      set(negated TRUE)
      set(pattern ${CMAKE_MATCH_1})
    endif()
    string(REPLACE "." "\\." regex "${pattern}")
    string(REPLACE "*" "[^/]*" regex "${regex}")
    if(path MATCHES "^${regex}$")
      if(negated)
        set(listed FALSE)
      else()
        set(listed TRUE)
      endif()
    endif()
  endforeach()
  set(${out} ${listed} PARENT_SCOPE)
endfunction()

# The module folder of PATH (from the source root), or "" when none.
function(_suite_module_of out path)
  set(found "")
  foreach(folder IN LISTS SUITE_FOLDERS)
    string(LENGTH "${folder}" length)
    string(LENGTH "${found}" found_length)
    if(path MATCHES "^${folder}/" AND length GREATER found_length)
      set(found ${folder})
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# Every target's include folders within the sources, for includes such as
# "kit/draw.h" that name a header from one of them.
function(_suite_include_roots out)
  set(roots)
  set(dirs ${PROJECT_SOURCE_DIR})
  while(dirs)
    list(POP_FRONT dirs dir)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    list(APPEND dirs ${subdirs})
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      foreach(property INCLUDE_DIRECTORIES INTERFACE_INCLUDE_DIRECTORIES)
        get_target_property(folders ${target} ${property})
        foreach(folder IN LISTS folders)
          cmake_path(IS_PREFIX PROJECT_SOURCE_DIR "${folder}" NORMALIZE in_sources)
          cmake_path(IS_PREFIX PROJECT_BINARY_DIR "${folder}" NORMALIZE in_build)
          if(in_sources AND NOT in_build AND NOT folder STREQUAL PROJECT_SOURCE_DIR)
            list(APPEND roots ${folder})
          endif()
        endforeach()
      endforeach()
    endforeach()
  endwhile()
  list(REMOVE_DUPLICATES roots)
  set(${out} ${roots} PARENT_SCOPE)
endfunction()

function(suite_check_module_includes)
  include(${PROJECT_SOURCE_DIR}/cmake/published_headers.cmake)
  _suite_include_roots(roots)
  set(faults)
  foreach(folder IN LISTS SUITE_FOLDERS)
    file(GLOB_RECURSE files RELATIVE ${PROJECT_SOURCE_DIR}
      ${PROJECT_SOURCE_DIR}/${folder}/*.h ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
    foreach(file IN LISTS files)
      _suite_module_of(module ${file})
      if(NOT module STREQUAL folder)
        continue()  # a module nested in this folder scans its own files
      endif()
      set(test_code FALSE)
      if(file MATCHES "(^|/)(tests|fuzz)/" OR module STREQUAL "bench")
        set(test_code TRUE)
      endif()
      get_filename_component(file_dir ${PROJECT_SOURCE_DIR}/${file} DIRECTORY)
      file(STRINGS ${PROJECT_SOURCE_DIR}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
      foreach(line IN LISTS lines)
        if(NOT line MATCHES "include[ \t]*([<\"])([^>\"]+)[>\"]")
          continue()
        endif()
        set(name ${CMAKE_MATCH_2})
        set(candidates ${PROJECT_SOURCE_DIR} ${roots})
        if(CMAKE_MATCH_1 STREQUAL "\"")
          list(PREPEND candidates ${file_dir})
        endif()
        set(header "")
        foreach(candidate IN LISTS candidates)
          if(EXISTS ${candidate}/${name} AND NOT IS_DIRECTORY ${candidate}/${name})
            file(RELATIVE_PATH header ${PROJECT_SOURCE_DIR} ${candidate}/${name})
            cmake_path(NORMAL_PATH header)
            break()
          endif()
        endforeach()
        _suite_module_of(owner "${header}")
        if(owner STREQUAL "" OR owner STREQUAL module)
          continue()
        endif()
        _suite_header_listed(ok ${header} ${published_${owner}})
        _suite_header_listed(for_tests ${header} ${published_tests_${owner}})
        if(NOT ok AND NOT (test_code AND for_tests))
          set(what "is internal to ${owner}/")
          if(for_tests)
            set(what "is published to tests only")
          endif()
          if(NOT name STREQUAL header)
            set(header "${name} (${header})")
          endif()
          file(READ ${PROJECT_SOURCE_DIR}/${file} text)
          string(FIND "${text}" "${line}" at)
          string(SUBSTRING "${text}" 0 ${at} before)
          string(REGEX MATCHALL "\n" breaks "${before}")
          list(LENGTH breaks number)
          math(EXPR number "${number} + 1")
          list(APPEND faults "  ${file}:${number}: ${header} ${what}")
        endif()
      endforeach()
    endforeach()
  endforeach()
  if(faults)
    list(JOIN faults "\n" faults)
    message(FATAL_ERROR "Includes of headers another module keeps to itself (what each module "
                        "publishes is listed in cmake/published_headers.cmake):\n${faults}")
  endif()
endfunction()

# suite_program_assets(NAME): run the asset generator for NAME into run/NAME/.
function(suite_program_assets name)
  set(stamp ${SUITE_RUN_DIR}/${name}/.assets-stamp)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND $<TARGET_FILE:assetgen> ${name} ${SUITE_RUN_DIR}/${name}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS assetgen
    COMMENT "Generating assets for ${name}"
    VERBATIM)
  add_custom_target(${name}_assets ALL DEPENDS ${stamp})
  add_dependencies(${name} ${name}_assets)
endfunction()

# suite_test(NAME SOURCES... [LIBS ...] [WORKDIR dir] [LABELS ...] [REALTIME pattern...])
# A GoogleTest executable, registered test by test with CTest.
# REALTIME: the test cases whose names match a pattern (GoogleTest's filter
# syntax, one pattern an argument: RealClockPump.* or */VorbisMatrix.*) also
# get the label realtime (see suite_realtime). A pattern that matches no
# case stops ctest with a message, so that a renamed test is not dropped
# from the label unnoticed.
function(suite_test name)
  cmake_parse_arguments(T "" "WORKDIR" "SOURCES;LIBS;LABELS;REALTIME" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  if(NOT T_WORKDIR)
    set(T_WORKDIR ${CMAKE_CURRENT_BINARY_DIR})
  endif()
  set(labels)
  if(T_LABELS)
    set(labels PROPERTIES LABELS "${T_LABELS}")
  endif()
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${T_WORKDIR}
    ${labels}
    DISCOVERY_TIMEOUT 60)
  # The environment and the labels of single cases are set from a CTest
  # include file, run once the cases are known: a list value passed through
  # PROPERTIES above loses everything after its first semicolon.
  string(CONCAT content
    "if(${name}_TESTS)\n"
    "  set_tests_properties(\${${name}_TESTS} PROPERTIES ENVIRONMENT\n"
    "    \"SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;SUITE_RUN_DIR=${SUITE_RUN_DIR}\")\n")
  set(realtime_labels ${T_LABELS} realtime)
  foreach(pattern IN LISTS T_REALTIME)
    string(REGEX REPLACE "([][+.^$()|\\])" "\\\\\\1" regex "${pattern}")
    string(REPLACE "*" ".*" regex "${regex}")
    string(REPLACE "?" "." regex "${regex}")
    string(APPEND content
      "  set(matched FALSE)\n"
      "  foreach(test IN LISTS ${name}_TESTS)\n"
      "    if(test MATCHES [==[^${regex}$]==])\n"
      "      set_tests_properties(\${test} PROPERTIES LABELS \"${realtime_labels}\")\n"
      "      set(matched TRUE)\n"
      "    endif()\n"
      "  endforeach()\n"
      "  if(NOT matched)\n"
      "    message(FATAL_ERROR [==[suite_test(${name} REALTIME ${pattern}) in ${CMAKE_CURRENT_LIST_FILE}: no test case of ${name} matches ${pattern}]==])\n"
      "  endif()\n")
  endforeach()
  string(APPEND content "endif()\n")
  set(envfile ${CMAKE_CURRENT_BINARY_DIR}/${name}_environment.cmake)
  file(WRITE ${envfile} "${content}")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${envfile})
endfunction()

# suite_realtime(TEST...): CTest tests (add_test) whose outcome may depend on
# the machine's timing get the label realtime: they read the real clock, wait
# for a real window, the X server or a sound device, or run one of the
# programs in a child process. `ctest -L realtime` runs them alone, for
# trying them on a busy machine (CONTRIBUTING.md).
function(suite_realtime)
  set_property(TEST ${ARGN} APPEND PROPERTY LABELS realtime)
endfunction()

# suite_fuzzer(NAME SOURCES... LIBS ... CORPUS dir [SECONDS n] [VALGRIND])
# A libFuzzer target, built only with SUITE_FUZZ (clang); registered as a
# bounded CTest run over its seed corpus: SECONDS (20 by default), never more
# than SUITE_FUZZ_SECONDS, so that CI's fuzzing time stays bounded as
# fuzzers are added.
# VALGRIND: in a build without sanitizers (release), NAME is instead the
# same sources run once on each committed seed (platform/harness/tools/
# fuzz_replay.cpp; built by the target valgrind_replays, not by default),
# and the test Valgrind.NAME (label valgrind, which only ./test --valgrind
# runs) runs it under valgrind's memcheck, failing on any invalid read or
# write, inside the libraries the target calls too: the fuzz build's
# sanitizers see nothing inside libraries not built with them.
set(SUITE_FUZZ_SECONDS 20 CACHE STRING "Longest run of one fuzz target in the tests, in seconds")
# A reader's work and memory are bounded by its input: one input that takes
# longer or more memory than this is a fault, reported like a crash. The
# time is the wall clock's: the slowest seeds take under a second on a quiet
# machine, and the rest is slack for a busy one, where several fuzzers and
# other work share each core.
set(SUITE_FUZZ_INPUT_SECONDS 10 CACHE STRING "Longest run of one fuzz input, in seconds")
set(SUITE_FUZZ_MEMORY_MB 1024 CACHE STRING "Most memory a fuzz target may use, in MB")
function(suite_fuzzer name)
  cmake_parse_arguments(F "VALGRIND" "CORPUS;SECONDS" "SOURCES;LIBS" ${ARGN})
  if(NOT SUITE_FUZZ)
    if(F_VALGRIND AND NOT SUITE_SANITIZE)
      suite_fuzz_replay(${name} ${F_CORPUS} "${F_SOURCES}" "${F_LIBS}")
    endif()
    return()
  endif()
  if(NOT F_SECONDS OR F_SECONDS GREATER SUITE_FUZZ_SECONDS)
    set(F_SECONDS ${SUITE_FUZZ_SECONDS})
  endif()
  add_executable(${name} ${F_SOURCES})
  if(NOT TARGET fuzzers)
    add_custom_target(fuzzers)
  endif()
  add_dependencies(fuzzers ${name})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(${name} PRIVATE ${F_LIBS})
  set(workcorpus ${CMAKE_CURRENT_BINARY_DIR}/${name}_corpus)
  add_test(NAME ${name}
    COMMAND ${CMAKE_COMMAND} -E env
      sh -c "mkdir -p ${workcorpus} && exec $<TARGET_FILE:${name}> -max_total_time=${F_SECONDS} -timeout=${SUITE_FUZZ_INPUT_SECONDS} -rss_limit_mb=${SUITE_FUZZ_MEMORY_MB} -malloc_limit_mb=${SUITE_FUZZ_MEMORY_MB} ${workcorpus} ${F_CORPUS}")
  set_tests_properties(${name} PROPERTIES LABELS fuzz TIMEOUT 300)
endfunction()

# The replay of a fuzz target's seeds under valgrind (suite_fuzzer's
# VALGRIND). Errors only where memory is read or written outside its blocks
# (or freed wrongly), not where a value never set is used: the libraries do
# that inside their own buffers on some damaged files, harmless to memory.
set(SUITE_VALGRIND_SECONDS 1200 CACHE STRING "Longest valgrind replay of one fuzz target's seeds, in seconds")
function(suite_fuzz_replay name corpus sources libs)
  add_executable(${name} EXCLUDE_FROM_ALL ${sources} ${PROJECT_SOURCE_DIR}/platform/harness/tools/fuzz_replay.cpp)
  target_compile_definitions(${name} PRIVATE SUITE_FUZZ_REPLAY)
  target_link_libraries(${name} PRIVATE ${libs})
  if(NOT TARGET valgrind_replays)
    add_custom_target(valgrind_replays)
  endif()
  add_dependencies(valgrind_replays ${name})
  add_test(NAME Valgrind.${name}
    COMMAND valgrind --tool=memcheck --error-exitcode=1 --undef-value-errors=no --leak-check=no --num-callers=30
            $<TARGET_FILE:${name}> ${corpus})
  set_tests_properties(Valgrind.${name} PROPERTIES LABELS valgrind TIMEOUT ${SUITE_VALGRIND_SECONDS})
endfunction()

# suite_screenshot(PROGRAM SCRIPT file [AT seconds] [NAME name] [ARGS ...] [ENV VAR=value ...])
# A README picture of PROGRAM, committed as docs/screenshots/NAME.png (NAME is
# PROGRAM by default). The program runs headless on the virtual clock from
# its data folder, driven by the input SCRIPT, which must end it with status
# 0; the picture is the window at AT seconds, or at the end.
#   target NAME_screenshot   (re)writes docs/screenshots/NAME.png
#   target screenshots       all of them
#   test   Screenshot.NAME   a fresh picture must match the committed one
function(suite_screenshot program)
  cmake_parse_arguments(S "" "SCRIPT;AT;NAME" "ARGS;ENV" ${ARGN})
  if(NOT S_SCRIPT)
    message(FATAL_ERROR "suite_screenshot(${program}): SCRIPT is required")
  endif()
  if(NOT S_NAME)
    set(S_NAME ${program})
  endif()
  get_filename_component(script ${S_SCRIPT} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  set(fresh ${CMAKE_BINARY_DIR}/screenshots/${S_NAME}.png)
  set(when "")
  if(DEFINED S_AT)
    set(when "${S_AT}:")
  endif()
  # Everything the run needs, in a file: no quoting through the command line.
  set(content "set(PROGRAM [==[$<TARGET_FILE:${program}>]==])\n")
  string(APPEND content "set(WORKDIR [==[$<TARGET_FILE_DIR:${program}>]==])\n")
  string(APPEND content "set(COMPARE [==[$<TARGET_FILE:plat_screenshot_compare>]==])\n")
  string(APPEND content "set(NAME [==[${S_NAME}]==])\n")
  string(APPEND content "set(FRESH [==[${fresh}]==])\n")
  string(APPEND content "set(COMMITTED [==[${PROJECT_SOURCE_DIR}/docs/screenshots/${S_NAME}.png]==])\n")
  string(APPEND content "set(ENVS [==[SUITE_SCRIPT=${script}]==] [==[SUITE_SCREENSHOT=${when}${fresh}]==])\n")
  foreach(e IN LISTS S_ENV)
    string(APPEND content "list(APPEND ENVS [==[${e}]==])\n")
  endforeach()
  string(APPEND content "set(ARGS)\n")
  foreach(a IN LISTS S_ARGS)
    string(APPEND content "list(APPEND ARGS [==[${a}]==])\n")
  endforeach()
  set(config ${CMAKE_CURRENT_BINARY_DIR}/${S_NAME}_screenshot.cmake)
  file(GENERATE OUTPUT ${config} CONTENT "${content}")

  add_custom_target(${S_NAME}_screenshot
    COMMAND ${CMAKE_COMMAND} -DCONFIG=${config} -DMODE=update -P ${PROJECT_SOURCE_DIR}/cmake/screenshot.cmake
    DEPENDS ${program} plat_screenshot_compare
    COMMENT "Screenshot of ${program}: docs/screenshots/${S_NAME}.png"
    VERBATIM)
  if(NOT TARGET screenshots)
    add_custom_target(screenshots)
  endif()
  add_dependencies(screenshots ${S_NAME}_screenshot)
  add_test(NAME Screenshot.${S_NAME}
    COMMAND ${CMAKE_COMMAND} -DCONFIG=${config} -DMODE=check -P ${PROJECT_SOURCE_DIR}/cmake/screenshot.cmake)
  set_tests_properties(Screenshot.${S_NAME} PROPERTIES LABELS "screenshot;realtime" TIMEOUT 300)
endfunction()

# Helpers every folder uses so targets are declared the same way everywhere.
include_guard(GLOBAL)

# The reference data files the tests read (tests/support/Fixtures.h); beside the source tree
# unless the configure step names another folder.
set(LOBBY_FIXTURES_DIR "${PROJECT_SOURCE_DIR}/../shared/fixtures" CACHE PATH "Folder of the tests' reference data files")

set(LOBBY_WARNINGS -Wall -Wextra -Werror -Wno-unused-parameter -Wno-missing-field-initializers)
# GCC 12's optimiser misfires -Wrestrict inside std::string concatenation and
# -Wmaybe-uninitialized on strings filled through out-parameters. Optimised builds (the
# benchmarks) drop those two; the test build keeps them.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
  list(APPEND LOBBY_WARNINGS -Wno-restrict -Wno-maybe-uninitialized)
endif()

# The skin loaders of a folder's own types sit in its skin/ sub-folder, a library of their own
# (<folder library>_skin, linking skin) that lobby_folder adds: the folder's globs leave it out.
function(lobby_drop_skin_folder var)
  set(kept)
  foreach(f IN LISTS ${var})
    file(RELATIVE_PATH rel ${CMAKE_CURRENT_SOURCE_DIR} ${f})
    if(NOT rel MATCHES "^skin/")
      list(APPEND kept ${f})
    endif()
  endforeach()
  set(${var} ${kept} PARENT_SCOPE)
endfunction()

# lobby_library(NAME <target> [SOURCES ...] [PUBLIC_LIBS ...] [PRIVATE_LIBS ...])
# Without SOURCES, every .cpp/.c below the current folder is taken, except *_test.cpp,
# *_bench.cpp and files under test/ or testdata/ folders.
function(lobby_library)
  cmake_parse_arguments(L "" "NAME" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  if(NOT L_SOURCES)
    file(GLOB_RECURSE L_SOURCES CONFIGURE_DEPENDS
         ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
    list(FILTER L_SOURCES EXCLUDE REGEX "(_test|_bench)\\.cpp$|/(test|testdata|tools)/|/main\\.cpp$")
    lobby_drop_skin_folder(L_SOURCES)
  endif()
  if(NOT L_SOURCES)
    # Header-only for now.
    add_library(${L_NAME} INTERFACE)
    target_include_directories(${L_NAME} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${L_NAME} INTERFACE ${L_PUBLIC_LIBS} ${L_PRIVATE_LIBS})
    return()
  endif()
  add_library(${L_NAME} STATIC ${L_SOURCES})
  target_include_directories(${L_NAME} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${L_NAME} PRIVATE ${LOBBY_WARNINGS})
  target_link_libraries(${L_NAME} PUBLIC ${L_PUBLIC_LIBS} PRIVATE ${L_PRIVATE_LIBS})
endfunction()


# lobby_program(NAME <target> SOURCES ... [LIBS ...])
function(lobby_program)
  cmake_parse_arguments(P "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${P_NAME} ${P_SOURCES})
  target_include_directories(${P_NAME} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_options(${P_NAME} PRIVATE ${LOBBY_WARNINGS})
  target_link_libraries(${P_NAME} PRIVATE ${P_LIBS})
  set_target_properties(${P_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
endfunction()

# lobby_tests(NAME <target> [SOURCES ...] [LIBS ...] [LABELS ...] [DEPENDS ...] [LINK_OPTIONS ...]
#             [TIMEOUT s] [DISPLAY] [RUN_SERIAL])
# One GoogleTest executable, registered as one CTest test. Without SOURCES, every
# *_test.cpp below the current folder is taken. DISPLAY marks tests that need an X server
# (label "display": `ctest -LE display` runs the rest without one) and run on an X server of their
# own; RUN_SERIAL keeps every other test from running beside it; DEPENDS names programs the
# tests start, built first. Every program fails a test after which a child process it started still
# runs (tests/support/Children.h). Nothing is declared when LOBBY_TESTS is off.
function(lobby_tests)
  if(NOT LOBBY_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "DISPLAY;RUN_SERIAL" "NAME;TIMEOUT" "SOURCES;LIBS;LABELS;DEPENDS;LINK_OPTIONS" ${ARGN})
  if(NOT T_SOURCES)
    file(GLOB_RECURSE T_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
    lobby_drop_skin_folder(T_SOURCES)
  endif()
  if(NOT T_SOURCES)
    return()
  endif()
  add_executable(${T_NAME} ${T_SOURCES})
  target_include_directories(${T_NAME} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_options(${T_NAME} PRIVATE ${LOBBY_WARNINGS})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} test_child_check GTest::gmock GTest::gtest_main)
  if(T_LINK_OPTIONS)
    target_link_options(${T_NAME} PRIVATE ${T_LINK_OPTIONS})
  endif()
  if(T_DEPENDS)
    add_dependencies(${T_NAME} ${T_DEPENDS})
  endif()
  set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests LOBBY_TEST_PROGRAM TRUE)
  if(T_DISPLAY)
    # Each display test has an X server of its own (scripts/own-display): the pointer, the
    # keyboard focus, the screen and a window manager are never another test's.
    add_test(NAME ${T_NAME} COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/own-display $<TARGET_FILE:${T_NAME}> --gtest_brief=1)
  else()
    add_test(NAME ${T_NAME} COMMAND ${T_NAME} --gtest_brief=1)
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  if(T_DISPLAY)
    list(APPEND T_LABELS display)
  endif()
  set_tests_properties(${T_NAME} PROPERTIES TIMEOUT ${T_TIMEOUT} LABELS "${T_LABELS}" RUN_SERIAL ${T_RUN_SERIAL}
    ENVIRONMENT "LOBBY_SOURCE_DIR=${PROJECT_SOURCE_DIR};LOBBY_BINARY_DIR=${PROJECT_BINARY_DIR};LOBBY_FIXTURES_DIR=${LOBBY_FIXTURES_DIR}")
endfunction()

# lobby_bench(NAME <target> SOURCES ... [LIBS ...]) — a Google Benchmark program, never run by CTest
# (bench/ is left out when LOBBY_BENCH is off).
function(lobby_bench)
  cmake_parse_arguments(B "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${B_NAME} ${B_SOURCES})
  target_include_directories(${B_NAME} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_options(${B_NAME} PRIVATE ${LOBBY_WARNINGS})
  target_link_libraries(${B_NAME} PRIVATE ${B_LIBS} benchmark::benchmark)
  set_target_properties(${B_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench)
endfunction()

# lobby_folder(NAME <target>)
# A folder split into sub-folders, one owner and one library each: every sub-folder with a
# CMakeLists.txt is added, and <target> is an interface library over every
# <target>_<sub> library they define. Sub-folder CMakeLists declare their own library
# (lobby_library(NAME <target>_<sub> ...)) and tests (lobby_tests(NAME <target>_<sub>_tests ...)).
# A sub-folder's skin/ folder with a CMakeLists.txt is added too (library <target>_<sub>_skin).
function(lobby_folder)
  cmake_parse_arguments(F "" "NAME;PREFIX" "" ${ARGN})
  if(NOT F_PREFIX)
    set(F_PREFIX ${F_NAME})
  endif()
  add_library(${F_NAME} INTERFACE)
  file(GLOB children LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      get_filename_component(sub ${child} NAME)
      add_subdirectory(${child})
      if(TARGET ${F_PREFIX}_${sub})
        target_link_libraries(${F_NAME} INTERFACE ${F_PREFIX}_${sub})
      endif()
      if(EXISTS ${child}/skin/CMakeLists.txt)
        add_subdirectory(${child}/skin)
        if(TARGET ${F_PREFIX}_${sub}_skin)
          target_link_libraries(${F_NAME} INTERFACE ${F_PREFIX}_${sub}_skin)
        endif()
      endif()
    endif()
  endforeach()
endfunction()

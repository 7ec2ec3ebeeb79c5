# The layer check, run on a small copy of the project's layout: the copy configures cleanly, and
# each kind of offence (a link, an include in a header, a test-only library, a sub-folder rule,
# shipped code that links or includes test code)
# stops the configuration with its line in the report.
# cmake -DSOURCE_DIR=<project> -DWORK_DIR=<scratch folder> -P LobbyLayers_test.cmake
if(NOT SOURCE_DIR OR NOT WORK_DIR)
  message(FATAL_ERROR "SOURCE_DIR and WORK_DIR are required")
endif()

include(${SOURCE_DIR}/cmake/CheckScriptCases.cmake)
set(failures)

# The copy: the real check and module helpers, a handful of header-only libraries.
function(write_tree root)
  file(REMOVE_RECURSE ${root})
  file(COPY ${SOURCE_DIR}/cmake/LobbyLayers.cmake ${SOURCE_DIR}/cmake/LobbyModule.cmake DESTINATION ${root}/cmake)
  file(WRITE ${root}/CMakeLists.txt [=[
cmake_minimum_required(VERSION 3.25)
project(layers_copy LANGUAGES NONE)
list(APPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_SOURCE_DIR}/cmake)
include(LobbyModule)
include(LobbyLayers)
foreach(folder kit base tavlin lobby/instance lobby/client tests/support tests/kit_window)
  add_subdirectory(${folder})
endforeach()
lobby_check_layers()
]=])
  foreach(spec "kit;kit_core;Core.h" "base;base_util;Util.h" "tavlin;tavlin_service;Service.h"
          "lobby/instance;lobby_instance;Instance.h" "lobby/client;lobby_client;Client.h"
          "tests/support;test_support;Support.h" "tests/kit_window;kit_window_example;Example.h")
    list(GET spec 0 folder)
    list(GET spec 1 library)
    list(GET spec 2 header)
    file(WRITE ${root}/${folder}/CMakeLists.txt "lobby_library(NAME ${library})\n")
    file(WRITE ${root}/${folder}/${header} "#pragma once\n")
  endforeach()
  # Allowed: a test helper of the kit uses the test support.
  file(WRITE ${root}/kit/test/Helper.h "#include \"tests/support/Support.h\"\n")
  # Allowed: the client knows the instance window.
  file(APPEND ${root}/lobby/client/Client.h "#include \"lobby/instance/Instance.h\"\n")
  file(APPEND ${root}/lobby/client/CMakeLists.txt "target_link_libraries(lobby_client INTERFACE lobby_instance)\n")
endfunction()

# Configures the copy; the report is returned, and whether it configured.
macro(configure_copy root ok_var report_var)
  run_reporting(${ok_var} ${report_var} ${CMAKE_COMMAND} -S ${root} -B ${root}/build)
endmacro()

set(root ${WORK_DIR}/clean)
write_tree(${root})
configure_copy(${root} ok report)
if(NOT ok)
  list(APPEND failures "the clean copy did not configure:\n${report}")
endif()

# name | file (below the copy) | text appended | line the report must hold
set(cases
  "kit links tavlin|kit/CMakeLists.txt|target_link_libraries(kit_core INTERFACE tavlin_service)|kit/ target kit_core links tavlin/ target tavlin_service"
  "tavlin links lobby|tavlin/CMakeLists.txt|target_link_libraries(tavlin_service INTERFACE lobby_instance)|tavlin/ target tavlin_service links lobby/instance/ target lobby_instance"
  "tavlin header includes lobby|tavlin/Service.h|#include \"lobby/client/Client.h\"|tavlin/Service.h: #include \"lobby/client/Client.h\""
  "instance links client|lobby/instance/CMakeLists.txt|target_link_libraries(lobby_instance INTERFACE base_util lobby_client)|lobby/instance/ target lobby_instance links lobby/client/ target lobby_client"
  "instance header includes client|lobby/instance/Instance.h|#include \"lobby/client/Client.h\"|lobby/instance/Instance.h: #include \"lobby/client/Client.h\""
  "test library links lobby|tests/kit_window/CMakeLists.txt|target_link_libraries(kit_window_example INTERFACE kit_core lobby_client)|tests/kit_window/ target kit_window_example links lobby/client/ target lobby_client"
  "test library links lobby through another|tests/kit_window/CMakeLists.txt|target_link_libraries(kit_window_example INTERFACE test_support)\ntarget_link_libraries(test_support INTERFACE lobby_instance)|tests/kit_window/ target kit_window_example links lobby/instance/ target lobby_instance"
  "test support header includes lobby|tests/support/Support.h|#include \"lobby/client/Client.h\"|tests/support/Support.h: #include \"lobby/client/Client.h\""
  "production library links test support|lobby/client/CMakeLists.txt|target_link_libraries(lobby_client INTERFACE test_support)|lobby/client/ target lobby_client links tests/support/ target test_support"
  "kit header includes test support|kit/Core.h|#include \"tests/support/Support.h\"|kit/Core.h: #include \"tests/support/Support.h\"")

set(index 0)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 name)
  list(GET fields 1 file)
  list(GET fields 2 text)
  list(GET fields 3 expected)
  string(REPLACE "\\n" "\n" text "${text}")
  math(EXPR index "${index} + 1")
  set(root ${WORK_DIR}/case${index})
  write_tree(${root})
  file(APPEND ${root}/${file} "${text}\n")
  configure_copy(${root} ok report)
  expect_refused("${name}" ${ok} "${report}" "${expected}" "the copy configured")
endforeach()

end_cases("layer check: the clean copy configures, ${index} offences stop it")

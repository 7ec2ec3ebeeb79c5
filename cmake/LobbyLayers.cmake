# The layer rules, checked when the build is configured: a target declared in a folder on the
# left of a rule may not link, directly or through other targets, a target declared in a folder
# on its right, and a source file there may not include a header from one. A folder is a path
# below the top (`lobby/instance` holds everything below it); one that does not exist (yet) is
# simply empty. Test programs and test-only libraries (tests/, sitesim/) are held to the rule of
# the layer they serve.
include_guard(GLOBAL)

set(LOBBY_LAYER_RULES
  "kit sys net sql sigslot webview tlbrowser tests/kit_window tests/kit_ctrls -> base tavlin login ctrls skin lobby"
  "sys -> kit net sql sigslot webview"
  "base -> tavlin login ctrls skin lobby"
  "skin -> ctrls login tavlin lobby"
  "ctrls tests/ctrls_windows tests/ctrls_widgets tests/skin_window tests/skin_builtin_window -> login tavlin lobby"
  "login -> lobby"
  "tavlin tests/service_standin -> lobby"
  "sitesim -> base tavlin login ctrls skin lobby demo"
  "tests/support -> tavlin login ctrls skin lobby"
  "lobby/instance -> lobby/client")

# The folders of the shipped code: their libraries and programs may not link a target declared
# in tests/, and their sources may not include a header from there. Test programs (lobby_tests)
# and the test helpers in test/ and testdata/ folders, *_test.cpp and *_bench.cpp are exempt.
set(LOBBY_PRODUCTION_FOLDERS sigslot sys kit net sql webview base tavlin login ctrls skin lobby tlbrowser)
set(LOBBY_TEST_FILES "(_test|_bench)\\.cpp$|/(test|testdata)/")

# Every target declared in dir and below.
function(_lobby_targets_below dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    _lobby_targets_below(${sub} below)
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# The folder a target is declared in, from the top.
function(_lobby_target_folder target out)
  get_target_property(dir ${target} SOURCE_DIR)
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${dir})
  set(${out} ${rel} PARENT_SCOPE)
endfunction()

# True when path is one of folders or below one.
function(_lobby_in_folders path folders out)
  set(inside FALSE)
  foreach(folder IN LISTS folders)
    if(path STREQUAL folder OR path MATCHES "^${folder}/")
      set(inside TRUE)
    endif()
  endforeach()
  set(${out} ${inside} PARENT_SCOPE)
endfunction()

# The project's own targets a target links directly, generator wrappers taken off.
function(_lobby_direct_links target out)
  get_target_property(type ${target} TYPE)
  set(items)
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    get_target_property(direct ${target} LINK_LIBRARIES)
    if(direct)
      list(APPEND items ${direct})
    endif()
  endif()
  get_target_property(iface ${target} INTERFACE_LINK_LIBRARIES)
  if(iface)
    list(APPEND items ${iface})
  endif()
  set(links)
  foreach(item IN LISTS items)
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" item "${item}")
    if(TARGET ${item})
      get_target_property(imported ${item} IMPORTED)
      if(NOT imported)
        list(APPEND links ${item})
      endif()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES links)
  set(${out} ${links} PARENT_SCOPE)
endfunction()

# Every project target a target reaches through its links.
function(_lobby_reached target out)
  set(seen)
  set(queue ${target})
  while(queue)
    list(POP_FRONT queue current)
    _lobby_direct_links(${current} links)
    foreach(link IN LISTS links)
      if(NOT link IN_LIST seen)
        list(APPEND seen ${link})
        list(APPEND queue ${link})
      endif()
    endforeach()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# Offences of the shipped code against the tests: links to tests/ targets, includes of tests/ headers.
function(_lobby_production_problems all_targets out)
  set(problems)
  foreach(target IN LISTS all_targets)
    _lobby_target_folder(${target} folder)
    _lobby_in_folders("${folder}" "${LOBBY_PRODUCTION_FOLDERS}" is_production)
    get_target_property(is_test ${target} LOBBY_TEST_PROGRAM)
    if(NOT is_production OR is_test)
      continue()
    endif()
    _lobby_reached(${target} reached)
    foreach(link IN LISTS reached)
      _lobby_target_folder(${link} link_folder)
      _lobby_in_folders("${link_folder}" "tests" is_test_code)
      if(is_test_code)
        list(APPEND problems "${folder}/ target ${target} links ${link_folder}/ target ${link}")
      endif()
    endforeach()
  endforeach()
  foreach(folder IN LISTS LOBBY_PRODUCTION_FOLDERS)
    file(GLOB_RECURSE sources ${PROJECT_SOURCE_DIR}/${folder}/*.h ${PROJECT_SOURCE_DIR}/${folder}/*.cpp
         ${PROJECT_SOURCE_DIR}/${folder}/*.c)
    list(FILTER sources EXCLUDE REGEX "${LOBBY_TEST_FILES}")
    foreach(source IN LISTS sources)
      file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"tests/")
      foreach(line IN LISTS includes)
        file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${source})
        string(STRIP "${line}" line)
        list(APPEND problems "${rel}: ${line}")
      endforeach()
    endforeach()
  endforeach()
  set(${out} ${problems} PARENT_SCOPE)
endfunction()

function(lobby_check_layers)
  _lobby_targets_below(${PROJECT_SOURCE_DIR} all_targets)
  set(problems)
  foreach(rule IN LISTS LOBBY_LAYER_RULES)
    string(REPLACE "->" ";" sides "${rule}")
    list(GET sides 0 lower)
    list(GET sides 1 upper)
    string(REGEX MATCHALL "[^ ]+" lower "${lower}")
    string(REGEX MATCHALL "[^ ]+" upper "${upper}")
    string(JOIN "|" upper_alternatives ${upper})

    foreach(target IN LISTS all_targets)
      _lobby_target_folder(${target} folder)
      _lobby_in_folders("${folder}" "${lower}" is_lower)
      if(NOT is_lower)
        continue()
      endif()
      _lobby_reached(${target} reached)
      foreach(link IN LISTS reached)
        _lobby_target_folder(${link} link_folder)
        _lobby_in_folders("${link_folder}" "${upper}" is_upper)
        if(is_upper)
          list(APPEND problems "${folder}/ target ${target} links ${link_folder}/ target ${link}")
        endif()
      endforeach()
    endforeach()

    foreach(folder IN LISTS lower)
      file(GLOB_RECURSE sources ${PROJECT_SOURCE_DIR}/${folder}/*.h ${PROJECT_SOURCE_DIR}/${folder}/*.cpp
           ${PROJECT_SOURCE_DIR}/${folder}/*.c)
      foreach(source IN LISTS sources)
        file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"(${upper_alternatives})/")
        foreach(line IN LISTS includes)
          file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${source})
          string(STRIP "${line}" line)
          list(APPEND problems "${rel}: ${line}")
        endforeach()
      endforeach()
    endforeach()
  endforeach()
  _lobby_production_problems("${all_targets}" production_problems)
  list(APPEND problems ${production_problems})
  if(problems)
    list(REMOVE_DUPLICATES problems)
    list(JOIN problems "\n  " text)
    message(FATAL_ERROR "Layer rules broken (see cmake/LobbyLayers.cmake):\n  ${text}")
  endif()
endfunction()

# The setting-key check, run on a small tree: a clean tree passes, and each kind of offence
# fails the check with its line in the report.
# cmake -DSOURCE_DIR=<project> -DWORK_DIR=<scratch folder> -P CheckSettingKeys_test.cmake
if(NOT SOURCE_DIR OR NOT WORK_DIR)
  message(FATAL_ERROR "SOURCE_DIR and WORK_DIR are required")
endif()

include(${SOURCE_DIR}/cmake/CheckScriptCases.cmake)
set(failures)

# Ten declarations, one of them with a key of three names, and code that names them.
function(write_tree root)
  file(REMOVE_RECURSE ${root})
  set(declarations "")
  foreach(n RANGE 1 9)
    string(APPEND declarations "inline constexpr Setting<int> kKey${n}{\"main.key${n}\"};\n")
  endforeach()
  string(APPEND declarations "inline constexpr Setting<bool> kDeep{\"main.deep.flag\", false};\n")
  file(WRITE ${root}/base/config/SettingKeys.h "${declarations}")
  file(WRITE ${root}/lobby/Code.cpp "bool Deep() { return config.Read(qvbase::kDeep); }\n")
endfunction()

macro(run_check root ok_var report_var)
  run_reporting(${ok_var} ${report_var} ${CMAKE_COMMAND} -DSOURCE_DIR=${root} -P ${SOURCE_DIR}/cmake/CheckSettingKeys.cmake)
endmacro()

set(root ${WORK_DIR}/clean)
write_tree(${root})
run_check(${root} ok report)
if(NOT ok)
  list(APPEND failures "the clean tree failed the check:\n${report}")
endif()

# name | text appended to lobby/Code.cpp | line the report must hold
set(cases
  "undeclared key|config.GetBool(\"main.missing\")|lobby/Code.cpp: \"main.missing\" is not declared"
  "undeclared key of three names|option.SetKey(\"main.fixgame.cookie\")|lobby/Code.cpp: \"main.fixgame.cookie\" is not declared"
  "undeclared key of four names|config.Set(\"main.a.b-c.d_e\", 1)|lobby/Code.cpp: \"main.a.b-c.d_e\" is not declared"
  "declared key written out|config.GetBool(\"main.key3\")|lobby/Code.cpp: \"main.key3\" written out"
  "declared key of three names written out|const char* k = \"main.deep.flag\"|lobby/Code.cpp: \"main.deep.flag\" written out")

set(index 0)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 name)
  list(GET fields 1 text)
  list(GET fields 2 expected)
  math(EXPR index "${index} + 1")
  set(root ${WORK_DIR}/case${index})
  write_tree(${root})
  file(APPEND ${root}/lobby/Code.cpp "void F() { ${text}; }\n")
  run_check(${root} ok report)
  expect_refused("${name}" ${ok} "${report}" "${expected}" "the check passed")
endforeach()

end_cases("setting-key check: the clean tree passes, ${index} offences fail it")

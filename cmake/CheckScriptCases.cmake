# Helpers of the scripts that test the project's own checks (the *_test.cmake files): a check
# is run on a small tree, a clean tree must pass it and each offence must fail it with its line
# in the report. The including script keeps the list `failures`.

# Runs the command; ok_var is whether it ended with 0, report_var what it printed.
function(run_reporting ok_var report_var)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(result EQUAL 0)
    set(${ok_var} TRUE PARENT_SCOPE)
  else()
    set(${ok_var} FALSE PARENT_SCOPE)
  endif()
  set(${report_var} "${out}${err}" PARENT_SCOPE)
endfunction()

# An offence's case: the check must have failed (passed_text says what happened instead) with
# a report holding the expected line; otherwise the case is added to `failures`.
function(expect_refused name ok report expected passed_text)
  string(FIND "${report}" "${expected}" at)
  if(ok)
    list(APPEND failures "${name}: ${passed_text}")
  elseif(at EQUAL -1)
    list(APPEND failures "${name}: the report lacks \"${expected}\":\n${report}")
  endif()
  set(failures "${failures}" PARENT_SCOPE)
endfunction()

# Removes the scratch folder, then fails with every failure, or says what passed.
function(end_cases summary)
  file(REMOVE_RECURSE ${WORK_DIR})
  if(failures)
    list(JOIN failures "\n" text)
    message(FATAL_ERROR "${text}")
  endif()
  message(STATUS "${summary}")
endfunction()

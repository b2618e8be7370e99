# Python unittest tests on the private desktop of autotests/e2e, one ctest test (and one
# process) per test method: pyatspi stays on the first accessibility bus it meets.
set(CALVARO_E2E_PYTHON /usr/bin/python3 CACHE FILEPATH "Python interpreter with pyatspi")

# calvaro_add_python_tests(PREFIX <p> MODULE <m> CLASS <c> WORKING_DIRECTORY <dir>
#                          TIMEOUT <s> [SKIPPABLE] [PASS_SANITIZED]
#                          [PYTHON_ARGS <arg>...] [ENVIRONMENT <var=value>...]
#                          TESTS <test_method>...)
# Registers <m>.<c>.test_x as <p>x. SKIPPABLE reports unittest's skips as skipped tests;
# PASS_SANITIZED tells the script through CALVARO_SANITIZED=0|1 whether ASan is in.
function(calvaro_add_python_tests)
  cmake_parse_arguments(PARSE_ARGV 0 arg "SKIPPABLE;PASS_SANITIZED"
    "PREFIX;MODULE;CLASS;WORKING_DIRECTORY;TIMEOUT" "PYTHON_ARGS;ENVIRONMENT;TESTS")
  set(sanitized 0)
  if(CMAKE_CXX_FLAGS MATCHES "-fsanitize=[^ ]*address")
    set(sanitized 1)
  endif()
  set(environment ${arg_ENVIRONMENT})
  if(arg_PASS_SANITIZED)
    list(APPEND environment "CALVARO_SANITIZED=${sanitized}")
  endif()
  list(APPEND environment "PYTHONDONTWRITEBYTECODE=1")

  foreach(test IN LISTS arg_TESTS)
    string(REGEX REPLACE "^test_" "${arg_PREFIX}" name ${test})
    add_test(NAME ${name}
             COMMAND ${CALVARO_E2E_PYTHON} ${arg_PYTHON_ARGS} -m unittest -v
                     ${arg_MODULE}.${arg_CLASS}.${test}
             WORKING_DIRECTORY ${arg_WORKING_DIRECTORY})
    set_tests_properties(${name} PROPERTIES TIMEOUT ${arg_TIMEOUT} ENVIRONMENT "${environment}")
    if(arg_SKIPPABLE)
      set_tests_properties(${name} PROPERTIES SKIP_REGULAR_EXPRESSION "skipped '")
    endif()
  endforeach()
endfunction()

# Python unittest tests on the private desktop of autotests/e2e, one ctest test (and one
# process) per test method: pyatspi stays on the first accessibility bus it meets.
set(CALVARO_E2E_PYTHON /usr/bin/python3 CACHE FILEPATH "Python interpreter with pyatspi")

# calvaro_add_python_tests(PREFIX <p> MODULE <m> CLASS <c> WORKING_DIRECTORY <dir>
#                          TIMEOUT <s> [SKIPPABLE] [PASS_SANITIZED]
#                          [PYTHON_ARGS <arg>...] [ENVIRONMENT <var=value>...]
#                          [PROPERTIES <property> <value>...])
# Registers each test method test_x of class <c> in <dir>/<m>.py as <p>x, read from the file
# itself, so a test added there runs without a second list here (the file is a configure
# dependency). SKIPPABLE reports unittest's skips as skipped tests; PASS_SANITIZED tells the
# script through CALVARO_SANITIZED=0|1 whether ASan is in. PROPERTIES are set on every test,
# so that a fixture or a lock reaches a test added later too.
function(calvaro_add_python_tests)
  cmake_parse_arguments(PARSE_ARGV 0 arg "SKIPPABLE;PASS_SANITIZED"
    "PREFIX;MODULE;CLASS;WORKING_DIRECTORY;TIMEOUT" "PYTHON_ARGS;ENVIRONMENT;PROPERTIES")
  set(sanitized 0)
  if(CMAKE_CXX_FLAGS MATCHES "-fsanitize=[^ ]*address")
    set(sanitized 1)
  endif()
  set(environment ${arg_ENVIRONMENT})
  if(arg_PASS_SANITIZED)
    list(APPEND environment "CALVARO_SANITIZED=${sanitized}")
  endif()
  list(APPEND environment "PYTHONDONTWRITEBYTECODE=1")

  _calvaro_python_test_methods(${arg_WORKING_DIRECTORY}/${arg_MODULE}.py ${arg_CLASS} tests)
  if(NOT tests)
    message(FATAL_ERROR "${arg_MODULE}.py has no test methods in class ${arg_CLASS}")
  endif()
  foreach(test IN LISTS tests)
    string(REGEX REPLACE "^test_" "${arg_PREFIX}" name ${test})
    add_test(NAME ${name}
             COMMAND ${CALVARO_E2E_PYTHON} ${arg_PYTHON_ARGS} -m unittest -v
                     ${arg_MODULE}.${arg_CLASS}.${test}
             WORKING_DIRECTORY ${arg_WORKING_DIRECTORY})
    set_tests_properties(${name} PROPERTIES TIMEOUT ${arg_TIMEOUT} ENVIRONMENT "${environment}")
    if(arg_PROPERTIES)
      set_tests_properties(${name} PROPERTIES ${arg_PROPERTIES})
    endif()
    # The folder's label, which ctest does not give these tests by itself.
    get_directory_property(labels LABELS)
    if(labels)
      set_tests_properties(${name} PROPERTIES LABELS "${labels}")
    endif()
    if(arg_SKIPPABLE)
      set_tests_properties(${name} PROPERTIES SKIP_REGULAR_EXPRESSION "skipped '")
    endif()
  endforeach()
endfunction()

# The names of the test methods of <class> in the Python file <path>, in their order there.
function(_calvaro_python_test_methods path class out)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${path})
  file(STRINGS ${path} lines REGEX "^(class [A-Za-z_][A-Za-z0-9_]*|    def test_[A-Za-z0-9_]+)")
  set(in_class FALSE)
  set(methods "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^class ([A-Za-z_][A-Za-z0-9_]*)")
      set(in_class FALSE)
      if(CMAKE_MATCH_1 STREQUAL class)
        set(in_class TRUE)
      endif()
    elseif(in_class AND line MATCHES "^    def (test_[A-Za-z0-9_]+)")
      list(APPEND methods ${CMAKE_MATCH_1})
    endif()
  endforeach()
  set(${out} ${methods} PARENT_SCOPE)
endfunction()

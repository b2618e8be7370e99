# Configures and builds the probe with the rule broken (CASE) and checks where it stops.
file(REMOVE_RECURSE ${BINARY})
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${BINARY} -G ${GENERATOR}
                        -DCMAKE_CXX_COMPILER=${CXX} -DBREAK=${CASE}
                        -DCALVARO_SOURCE_DIR=${CALVARO_SOURCE_DIR}
                RESULT_VARIABLE configured OUTPUT_VARIABLE out ERROR_VARIABLE out)
set(expected_link "calvaro_shipped ships but links the test-only library calvaro_testonly")
set(expected_imported "calvaro_shipped ships but links the test-only library GTest::gtest")
if(DEFINED expected_${CASE})
  if(configured EQUAL 0 OR NOT out MATCHES "${expected_${CASE}}")
    message(FATAL_ERROR "a shipped library linking a test-only one was configured:\n${out}")
  endif()
  return()
endif()
if(NOT configured EQUAL 0)
  message(FATAL_ERROR "the probe did not configure:\n${out}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BINARY}
                RESULT_VARIABLE built OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT built EQUAL 0)
  message(FATAL_ERROR "the probe did not build:\n${out}")
endif()

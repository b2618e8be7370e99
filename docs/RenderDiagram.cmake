# cmake -DDOT=<dot> -DSOURCE=<file.dot> -DOUTPUT=<file.svg> -P RenderDiagram.cmake
# Renders one diagram and fails on an error, on any warning, or on output that is no SVG.
execute_process(COMMAND ${DOT} -Tsvg -o ${OUTPUT} ${SOURCE}
                RESULT_VARIABLE status ERROR_VARIABLE messages TIMEOUT 50)
if(NOT status EQUAL 0 OR NOT messages STREQUAL "")
  message(FATAL_ERROR "dot could not render ${SOURCE} cleanly (exit ${status}):\n${messages}")
endif()
file(READ ${OUTPUT} svg LIMIT 4096)
if(NOT svg MATCHES "<svg")
  message(FATAL_ERROR "dot wrote no SVG for ${SOURCE}")
endif()

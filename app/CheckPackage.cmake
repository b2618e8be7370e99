# Installs the build into a scratch prefix and makes the .deb there; both must hold the
# program, its desktop entry and its icon.
#   cmake -DBUILD_DIR=<build tree> -DWORK_DIR=<scratch dir> -P CheckPackage.cmake
set(expected bin/Calvaro share/applications/calvaro.desktop
             share/icons/hicolor/32x32/apps/calvaro.png)

file(REMOVE_RECURSE ${WORK_DIR})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK_DIR}/prefix
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()
foreach(path IN LISTS expected)
  if(NOT EXISTS ${WORK_DIR}/prefix/${path})
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endforeach()

execute_process(COMMAND cpack -G DEB -B ${WORK_DIR}/deb --config ${BUILD_DIR}/CPackConfig.cmake
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cpack failed: ${output}")
endif()
file(GLOB debs ${WORK_DIR}/deb/*.deb)
list(LENGTH debs count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one .deb, found: ${debs}")
endif()
execute_process(COMMAND dpkg-deb --contents ${debs} OUTPUT_VARIABLE contents
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "dpkg-deb failed on ${debs}")
endif()
foreach(path IN LISTS expected)
  if(NOT contents MATCHES " \\./usr/${path}\n")
    message(FATAL_ERROR "not in ${debs}: /usr/${path}\n${contents}")
  endif()
endforeach()
message(STATUS "${debs} holds ${expected}")

# The Windows package: a ZIP of one folder holding both programs, Calvaro.exe and the console
# test program as CalvaroTests.exe. They are linked statically: unpack the folder anywhere and
# start them, nothing to install. The licence goes with them, as LICENSE.txt so that Windows
# opens it.
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME Calvaro)
set(CPACK_PACKAGE_VENDOR "Calvaro developers")
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  set(CPACK_SYSTEM_NAME win32)
else()
  set(CPACK_SYSTEM_NAME win64)
endif()
set(CPACK_PACKAGE_FILE_NAME Calvaro-${PROJECT_VERSION}-${CPACK_SYSTEM_NAME})
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY ON)
# The programs alone: the Linux icon theme's pictures are the other packages'.
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL windows)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
# The debug information stays in the build tree.
set(CPACK_STRIP_FILES ON)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE RENAME LICENSE.txt DESTINATION . COMPONENT windows)
include(CPack)

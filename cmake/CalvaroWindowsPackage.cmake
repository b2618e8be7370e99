# The developers' Windows package: a ZIP of one folder holding the calculator and the test
# programs (the install component "windows"), linked statically: unpack the folder anywhere and
# start them, nothing to install. Users get the installer (appwin32/), which holds the
# calculator alone.
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME Calvaro)
set(CPACK_PACKAGE_VENDOR "Calvaro developers")
set(CPACK_SYSTEM_NAME win32)
set(CPACK_PACKAGE_FILE_NAME Calvaro-${PROJECT_VERSION}-${CPACK_SYSTEM_NAME}-developer)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY ON)
# The programs alone: the Linux icon theme's pictures are the other packages'.
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL windows)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
# The debug information stays in the build tree.
set(CPACK_STRIP_FILES ON)
include(CPack)

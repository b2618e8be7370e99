# The developers' Windows package: a ZIP of one folder holding the calculator and the test
# programs (the install component "windows"), linked statically: unpack the folder anywhere and
# start them, nothing to install. Users get the installer (appwin32/), which holds the
# calculator alone. The licence goes with them, as LICENSE.txt so that Windows opens it, and
# the notices of the libraries linked in.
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
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE RENAME LICENSE.txt DESTINATION . COMPONENT windows)
# The programs hold others' code, linked in: MinGW-w64's run time (winpthreads, under licences
# that ask a binary copy to carry their notices; GCC's libraries under its run-time exception)
# and, in the test programs, GoogleTest (BSD, the same). Their notices are the copyright files
# of the Debian packages the build takes them from.
set(notices ${PROJECT_BINARY_DIR}/THIRD-PARTY-NOTICES.txt)
file(WRITE ${notices} "Calvaro's Windows programs are linked statically with the following\r\n"
                      "libraries; their copyright files, as Debian ships them, follow.\r\n")
foreach(package googletest mingw-w64-common gcc-mingw-w64-base)
  set(copyright /usr/share/doc/${package}/copyright)
  if(NOT EXISTS ${copyright})
    message(FATAL_ERROR "${copyright} missing: the Windows package must carry its notices")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${copyright})
  file(READ ${copyright} text)
  string(REGEX REPLACE "\r?\n" "\r\n" text "${text}")
  file(APPEND ${notices} "\r\n==== ${package} ====\r\n\r\n${text}")
endforeach()
install(FILES ${notices} DESTINATION . COMPONENT windows)
include(CPack)

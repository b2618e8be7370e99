# The compile and link flags of every target, GoogleTest's built here included.
#
# Source places relative to the top of the tree: __FILE__, std::source_location and the debug
# information name "Test/TestCalculatorServiceIntfU.cpp", not the build machine's folder, so
# the runner and the reports show places a reader finds in a checkout, and two builds of one
# commit in different folders make the same programs. gdb started from the top of the tree
# finds the sources. The last map that matches wins: the build folder's before the tree's
# would be taken for a folder of the tree. ccache's base_dir hands the compiler paths relative
# to the build folder: those are mapped too.
file(RELATIVE_PATH _calvaro_tree_from_build ${PROJECT_BINARY_DIR} ${PROJECT_SOURCE_DIR})
# CMake writes an upward path with a slash at its end ("../../"), which no source path begins.
string(REGEX REPLACE "/$" "" _calvaro_tree_from_build "${_calvaro_tree_from_build}")
add_compile_options("-ffile-prefix-map=${PROJECT_SOURCE_DIR}=."
                    "-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=")
if(_calvaro_tree_from_build)
  add_compile_options("-ffile-prefix-map=${_calvaro_tree_from_build}/=")
endif()
add_compile_options("-ffile-prefix-map=${PROJECT_BINARY_DIR}=build"
                    "-ffile-prefix-map=${PROJECT_BINARY_DIR}/=build/")

# Debian's hardening flags, as dpkg-buildflags gives them to a package built with every
# hardening feature (fortify, stack protector, relro, bind now; PIE is the compiler's default):
# the packages are made from this build. Left out where they do not apply: a sanitizer build
# (fortify's checks stand in the sanitizers' way), one without optimisation (fortify needs
# it) and the Windows builds (MinGW's fortify and stack protector need libssp).
find_program(CALVARO_DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT WIN32 AND CALVARO_DPKG_BUILDFLAGS AND NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize="
   AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                            ${CALVARO_DPKG_BUILDFLAGS} --get ${kind}
                    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
                    COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    # The build type chooses optimisation and debug information; the prefix maps are above.
    list(FILTER flags EXCLUDE REGEX "^(-g|-O[0-9s]?|-f(file|debug|macro)-prefix-map=.*)$")
    if(kind STREQUAL "LDFLAGS")
      add_link_options(${flags})
    else()
      add_compile_options(${flags})
    endif()
  endforeach()
endif()

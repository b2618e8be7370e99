# How a library of ours is declared, and the rule of the layout that the build enforces:
#   - a header is included by its path from the top of the tree ("logic/CommonTypes.h"), the
#     one include root of the project, so that compiler messages and debuggers name the files
#     in the tree;
#   - a target that ships never links a test-only one: a library of ours marked TEST_ONLY or
#     one of the test libraries we import (GoogleTest, GoogleMock, Google Benchmark).

# The warning flags of every target of ours. Warnings become errors through
# CMAKE_COMPILE_WARNING_AS_ERROR, which the presets set.
add_library(calvaro_warnings INTERFACE)
add_library(Calvaro::warnings ALIAS calvaro_warnings)
target_compile_options(calvaro_warnings INTERFACE
  $<IF:$<CXX_COMPILER_ID:MSVC>,/W4 /permissive-,-Wall -Wextra -Wpedantic>)

# calvaro_add_library(<name> [STATIC|OBJECT] [TEST_ONLY] SOURCES <file>...)
# Declares the library of the current folder. <name> is calvaro_ and the folder's path from
# the top with / as _ (calvaro_testlib_mock for testlib/mock), in lower case, optionally followed by _<part>;
# Calvaro::<name without calvaro_> is its alias. Linking it gives the include root, the top of
# the tree. TEST_ONLY marks it as a test library, which no shipped target may link.
function(calvaro_add_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "STATIC;OBJECT;TEST_ONLY" "" "SOURCES")
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" "_" expected "calvaro_${folder}")
  string(TOLOWER ${expected} expected)
  if(NOT name STREQUAL expected AND NOT name MATCHES "^${expected}_[a-z0-9_]+$")
    message(FATAL_ERROR "The library of ${folder}/ is named ${expected} or ${expected}_<part>, "
                        "not ${name}")
  endif()

  set(kind STATIC)
  if(arg_OBJECT)
    set(kind OBJECT)
  endif()
  add_library(${name} ${kind} ${arg_SOURCES})
  string(REGEX REPLACE "^calvaro_" "" alias ${name})
  add_library(Calvaro::${alias} ALIAS ${name})

  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})

  set_target_properties(${name} PROPERTIES CALVARO_TEST_ONLY ${arg_TEST_ONLY})
  set_property(GLOBAL APPEND PROPERTY CALVARO_LIBRARIES ${name})
endfunction()

# calvaro_add_program_copy(<name> FROM <program> [ENTRY <file>] [SOURCES <file>...])
# A test build of <program>: its own sources, definitions, links and build dependencies, plus
# SOURCES; ENTRY takes the place of the program's main.cpp. The copy follows the program as it
# changes; it is never shipped.
function(calvaro_add_program_copy name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "FROM;ENTRY" "SOURCES")
  get_target_property(sources ${arg_FROM} SOURCES)
  get_target_property(dir ${arg_FROM} SOURCE_DIR)
  list(TRANSFORM sources PREPEND "${dir}/" REGEX "^[^/$]")
  if(arg_ENTRY)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    list(APPEND sources ${arg_ENTRY})
  endif()
  add_executable(${name} ${sources} ${arg_SOURCES})
  set_target_properties(${name} PROPERTIES AUTORCC ON)
  target_compile_definitions(${name} PRIVATE $<TARGET_PROPERTY:${arg_FROM},COMPILE_DEFINITIONS>)
  get_target_property(links ${arg_FROM} LINK_LIBRARIES)
  target_link_libraries(${name} PRIVATE ${links})
  get_target_property(dependencies ${arg_FROM} MANUALLY_ADDED_DEPENDENCIES)
  if(dependencies)
    add_dependencies(${name} ${dependencies})
  endif()
endfunction()

# calvaro_mark_shipped(<target>...): programs that users get; checked like shipped libraries.
function(calvaro_mark_shipped)
  set_property(GLOBAL APPEND PROPERTY CALVARO_SHIPPED_PROGRAMS ${ARGN})
endfunction()

# The test libraries that we import rather than build as ours; no shipped target may link them
# either. The Windows build makes GoogleTest from its sources under the plain names.
set(CALVARO_TEST_ONLY_IMPORTED
    GTest::gtest GTest::gtest_main GTest::gmock GTest::gmock_main GTest::GTest GTest::Main
    benchmark::benchmark benchmark::benchmark_main gtest gtest_main gmock gmock_main)

# What <target> links, directly or through libraries of ours: those libraries, and every other
# target or library that one of them names (not followed further).
function(_calvaro_linked_closure target out)
  get_property(ours GLOBAL PROPERTY CALVARO_LIBRARIES)
  set(seen "")
  set(queue ${target})
  while(queue)
    list(POP_FRONT queue current)
    if(TARGET ${current})
      get_target_property(aliased ${current} ALIASED_TARGET)
      if(aliased)
        set(current ${aliased})
      endif()
    endif()
    if(current IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${current})
    if(NOT current STREQUAL target AND NOT current IN_LIST ours)
      continue()
    endif()
    foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
      get_target_property(links ${current} ${property})
      foreach(link IN LISTS links)
        string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
        list(APPEND queue ${link})
      endforeach()
    endforeach()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# Fails the configuration when a shipped library or program links a test-only library.
function(calvaro_check_layout)
  get_property(libraries GLOBAL PROPERTY CALVARO_LIBRARIES)
  get_property(programs GLOBAL PROPERTY CALVARO_SHIPPED_PROGRAMS)
  set(shipped ${programs})
  foreach(library IN LISTS libraries)
    get_target_property(test_only ${library} CALVARO_TEST_ONLY)
    if(NOT test_only)
      list(APPEND shipped ${library})
    endif()
  endforeach()
  foreach(target IN LISTS shipped)
    _calvaro_linked_closure(${target} closure)
    foreach(linked IN LISTS closure)
      set(test_only OFF)
      if(linked IN_LIST libraries)
        get_target_property(test_only ${linked} CALVARO_TEST_ONLY)
      elseif(linked IN_LIST CALVARO_TEST_ONLY_IMPORTED)
        set(test_only ON)
      endif()
      if(test_only)
        message(FATAL_ERROR "${target} ships but links the test-only library ${linked}")
      endif()
    endforeach()
  endforeach()
endfunction()

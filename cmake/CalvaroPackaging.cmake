# Desktop integration and the Debian packages. Each program declares what it ships with the
# functions below: its package, its icon in the window, its desktop entry with its AppStream
# metainfo, its man page (the icon, which every program shares, is cmake/CalvaroIcon.cmake's).
# calvaro_make_packages(), at the end of the top-level list file, turns the packages declared
# into CPack's configuration: one .deb per package.
#
# The version and the release date are the project's (top-level CMakeLists.txt); the man
# pages, the metainfo and the Debian changelog read them from there.

include(GNUInstallDirs)
find_program(CALVARO_SCDOC scdoc REQUIRED)
find_program(CALVARO_GZIP gzip REQUIRED)

set(CALVARO_MAINTAINER "Calvaro developers <developers@calvaro.org>")
set(_calvaro_packaging_dir ${CMAKE_CURRENT_LIST_DIR}/packaging)

# The release's time, as reproducible-builds.org's SOURCE_DATE_EPOCH: the time stamp of every
# file in the packages and of every resource compiled into the programs, so that two builds of
# one commit make the same bytes. rcc writes each resource's time into the program, and takes
# SOURCE_DATE_EPOCH in its place: every rcc of the build (AUTORCC's and Qt's own functions') is
# Qt6::rcc, which a wrapper that sets it stands in for.
execute_process(COMMAND date -u -d "${CALVARO_RELEASE_DATE} 12:00:00" +%s
                OUTPUT_VARIABLE CALVARO_RELEASE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
get_target_property(calvaro_rcc Qt6::rcc LOCATION)
if(NOT calvaro_rcc MATCHES "/calvaro-rcc$")
  configure_file(${_calvaro_packaging_dir}/rcc.sh.in ${PROJECT_BINARY_DIR}/calvaro-rcc @ONLY
                 FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                  WORLD_READ WORLD_EXECUTE)
  get_target_property(_calvaro_configs Qt6::rcc IMPORTED_CONFIGURATIONS)
  foreach(_calvaro_config IN LISTS _calvaro_configs)
    set_target_properties(Qt6::rcc PROPERTIES
                          IMPORTED_LOCATION_${_calvaro_config} ${PROJECT_BINARY_DIR}/calvaro-rcc)
  endforeach()
  set_target_properties(Qt6::rcc PROPERTIES IMPORTED_LOCATION ${PROJECT_BINARY_DIR}/calvaro-rcc)
endif()

# calvaro_add_package(COMPONENT <c> NAME <package> SECTION <s> DESCRIPTION <text>
#                     [DEPENDS <text>] [RECOMMENDS <text>] [ARCHITECTURE all])
# A binary package made of the install rules of component <c>. DESCRIPTION: the synopsis on
# the first line, then the long description; an empty line starts a paragraph. The library
# dependencies are found by dpkg-shlibdeps and added to DEPENDS. ARCHITECTURE all: a package
# of data alone, the same on every machine. Installs the package's
# copyright file and changelog, which Debian requires of every package.
function(calvaro_add_package)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "COMPONENT;NAME;SECTION;DESCRIPTION;DEPENDS;RECOMMENDS;ARCHITECTURE"
                        "")
  string(TOUPPER ${arg_COMPONENT} component)
  set_property(GLOBAL APPEND PROPERTY CALVARO_PACKAGE_COMPONENTS ${arg_COMPONENT})
  foreach(field NAME SECTION DESCRIPTION DEPENDS RECOMMENDS ARCHITECTURE)
    set(value "${arg_${field}}")
    if(field STREQUAL "NAME")
      set(field PACKAGE_NAME)
    elseif(field STREQUAL "SECTION")
      set(field PACKAGE_SECTION)
    elseif(field MATCHES "DEPENDS|RECOMMENDS|ARCHITECTURE")
      set(field PACKAGE_${field})
    endif()
    set_property(GLOBAL PROPERTY CALVARO_CPACK_DEBIAN_${component}_${field} "${value}")
  endforeach()

  set(doc ${CMAKE_INSTALL_DATADIR}/doc/${arg_NAME})
  set(changelog ${CMAKE_CURRENT_BINARY_DIR}/${arg_NAME}/changelog)
  # The changelog's date in the form Debian wants it, from the release date.
  execute_process(COMMAND date -u -R -d "${CALVARO_RELEASE_DATE} 12:00:00"
                  OUTPUT_VARIABLE CALVARO_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE
                  COMMAND_ERROR_IS_FATAL ANY)
  configure_file(${_calvaro_packaging_dir}/changelog.in ${changelog} @ONLY)
  _calvaro_gzip(${changelog} ${changelog}.gz ${arg_NAME}_changelog)
  install(FILES ${changelog}.gz RENAME changelog.gz DESTINATION ${doc}
          COMPONENT ${arg_COMPONENT})
  install(FILES ${_calvaro_packaging_dir}/copyright DESTINATION ${doc} COMPONENT ${arg_COMPONENT})
endfunction()

# gzip -9n: the maximum compression and no time stamp, as Debian wants its documentation.
function(_calvaro_gzip input output target)
  add_custom_command(OUTPUT ${output}
                     COMMAND ${CALVARO_GZIP} -9nc ${input} > ${output}
                     DEPENDS ${input} VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${output})
endfunction()

# calvaro_add_man_page(<source.scd> COMPONENT <c>)
# <Name>.<section>.scd, with @PROJECT_VERSION@ in its title line, becomes the man page
# <Name>.<section>.gz, installed into the section's folder.
function(calvaro_add_man_page source)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "COMPONENT" "")
  get_filename_component(page ${source} NAME_WLE)
  string(REGEX REPLACE "^.*\\.([0-9])$" "\\1" section ${page})
  set(scd ${CMAKE_CURRENT_BINARY_DIR}/${page}.scd)
  set(roff ${CMAKE_CURRENT_BINARY_DIR}/${page})
  configure_file(${source} ${scd} @ONLY)
  add_custom_command(OUTPUT ${roff}
                     COMMAND ${CALVARO_SCDOC} < ${scd} > ${roff}
                     DEPENDS ${scd} VERBATIM)
  string(REPLACE "." "_" target calvaro_man_${page})
  _calvaro_gzip(${roff} ${roff}.gz ${target})
  install(FILES ${roff}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section}
          COMPONENT ${arg_COMPONENT})
endfunction()

# calvaro_add_desktop_entry(ID <reverse-DNS id> DESKTOP <file> METAINFO <file.in> COMPONENT <c>)
# Installs the desktop entry as <id>.desktop and the AppStream metainfo, with the version and
# the release date filled in, as <id>.metainfo.xml; with the test suite on, both validators
# check them.
function(calvaro_add_desktop_entry)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "ID;DESKTOP;METAINFO;COMPONENT" "")
  set(metainfo ${CMAKE_CURRENT_BINARY_DIR}/${arg_ID}.metainfo.xml)
  configure_file(${arg_METAINFO} ${metainfo} @ONLY)
  install(FILES ${arg_DESKTOP} RENAME ${arg_ID}.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT ${arg_COMPONENT})
  install(FILES ${metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
          COMPONENT ${arg_COMPONENT})
  if(CALVARO_BUILD_TESTS)
    find_program(DESKTOP_FILE_VALIDATE desktop-file-validate REQUIRED)
    find_program(APPSTREAMCLI appstreamcli REQUIRED)
    add_test(NAME package.${arg_ID}.desktop_entry_is_valid
             COMMAND ${DESKTOP_FILE_VALIDATE} ${arg_DESKTOP})
    add_test(NAME package.${arg_ID}.metainfo_is_valid
             COMMAND ${APPSTREAMCLI} validate --no-net --explain ${metainfo})
    set_tests_properties(package.${arg_ID}.desktop_entry_is_valid package.${arg_ID}.metainfo_is_valid
                         PROPERTIES LABELS packaging)
  endif()
endfunction()

# The CPack configuration of every package declared, and the packages' shared fields.
macro(calvaro_make_packages)
  get_property(CPACK_COMPONENTS_ALL GLOBAL PROPERTY CALVARO_PACKAGE_COMPONENTS)
  foreach(_component IN LISTS CPACK_COMPONENTS_ALL)
    string(TOUPPER ${_component} _component)
    foreach(_field PACKAGE_NAME PACKAGE_SECTION DESCRIPTION PACKAGE_DEPENDS PACKAGE_RECOMMENDS
                   PACKAGE_ARCHITECTURE)
      get_property(_value GLOBAL PROPERTY CALVARO_CPACK_DEBIAN_${_component}_${_field})
      # CPack writes the values into its configuration file without escaping quotes.
      string(REPLACE "\"" "\\\"" CPACK_DEBIAN_${_component}_${_field} "${_value}")
    endforeach()
  endforeach()
  set(CPACK_GENERATOR DEB)
  set(CPACK_DEB_COMPONENT_INSTALL ON)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_PACKAGE_VENDOR "Calvaro developers")
  set(CPACK_PACKAGE_CONTACT "${CALVARO_MAINTAINER}")
  # Each package's synopsis is the first line of its own description; CPack would put the
  # project's description in front of it.
  set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "")
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  # Stripped programs, the debug information dropped: CPack 3.25's -dbgsym packages list
  # their files in md5sums by their build-tree paths, and carry no copyright file.
  set(CPACK_STRIP_FILES ON)
  set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  # Every time stamp in the packages is the release's (SOURCE_DATE_EPOCH, unless the caller
  # sets one), so two builds of one commit make the same bytes.
  configure_file(${_calvaro_packaging_dir}/CPackProjectConfig.cmake.in
                 ${PROJECT_BINARY_DIR}/CPackProjectConfig.cmake @ONLY)
  set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/CPackProjectConfig.cmake)
  include(CPack)
endmacro()

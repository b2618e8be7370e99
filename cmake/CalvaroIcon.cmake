# The one icon of the programs, drawn as an SVG and rendered at build time: the PNGs of the
# hicolor theme, the window icon and the .ico of the Windows resource scripts.
include(GNUInstallDirs)
find_program(CALVARO_RSVG_CONVERT rsvg-convert REQUIRED)
find_program(CALVARO_ICOTOOL icotool REQUIRED)
set(CALVARO_ICON_SIZES 16 24 32 48 64 128 256)

# calvaro_add_icon(SVG <file> NAME <icon name> COMPONENT <c>)
# Renders the SVG at every size of CALVARO_ICON_SIZES and into a 32 x 32 .ico, and installs
# the SVG and the PNGs into the hicolor theme as <icon name>. The .ico lands in
# <build>/icons, where the Windows resource script finds it; the 32 x 32 PNG becomes the window
# icon of calvaro_use_window_icon().
function(calvaro_add_icon)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "SVG;NAME;COMPONENT" "")
  set(out ${PROJECT_BINARY_DIR}/icons)
  set(pngs "")
  foreach(size IN LISTS CALVARO_ICON_SIZES)
    set(png ${out}/${size}x${size}/${arg_NAME}.png)
    add_custom_command(OUTPUT ${png}
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${out}/${size}x${size}
                       COMMAND ${CALVARO_RSVG_CONVERT} --width ${size} --height ${size}
                               --output ${png} ${arg_SVG}
                       DEPENDS ${arg_SVG} VERBATIM)
    list(APPEND pngs ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            COMPONENT ${arg_COMPONENT})
  endforeach()
  set(ico ${out}/calvaro.ico)
  add_custom_command(OUTPUT ${ico}
                     COMMAND ${CALVARO_ICOTOOL} --create --output ${ico} ${out}/32x32/${arg_NAME}.png
                     DEPENDS ${out}/32x32/${arg_NAME}.png VERBATIM)
  add_custom_target(calvaro_icon ALL DEPENDS ${pngs} ${ico})
  install(FILES ${arg_SVG} RENAME ${arg_NAME}.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
          COMPONENT ${arg_COMPONENT})

  set_property(GLOBAL PROPERTY CALVARO_WINDOW_ICON_PNG ${out}/32x32/${arg_NAME}.png)
endfunction()

# calvaro_use_window_icon(<target>): compiles the rendered 32 x 32 icon into <target> as the raw
# pixels of :/calvaro/calvaro-32.argb, which calvaro::WindowIcon() shows without decoding.
function(calvaro_use_window_icon target)
  set(out ${PROJECT_BINARY_DIR}/icons)
  set(pixels ${out}/calvaro-32.argb)
  set(qrc ${out}/calvaro-pixels.qrc)
  if(NOT TARGET calvaro_window_icon)
    get_property(png GLOBAL PROPERTY CALVARO_WINDOW_ICON_PNG)
    add_executable(WindowIconPixels ${PROJECT_SOURCE_DIR}/view/qt/WindowIconPixels.cpp)
    target_link_libraries(WindowIconPixels PRIVATE Qt6::Gui)
    add_custom_command(OUTPUT ${pixels} COMMAND WindowIconPixels ${png} ${pixels}
                       DEPENDS WindowIconPixels calvaro_icon ${png} VERBATIM)
    add_custom_target(calvaro_window_icon DEPENDS ${pixels})
    file(WRITE ${qrc}.in "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n  <qresource prefix=\"/calvaro\">\n"
         "    <file alias=\"calvaro-32.argb\" compression-algorithm=\"none\">${pixels}</file>\n"
         "  </qresource>\n</RCC>\n")
    configure_file(${qrc}.in ${qrc} COPYONLY)
  endif()
  target_sources(${target} PRIVATE ${qrc})
  set_target_properties(${target} PROPERTIES AUTORCC ON)
  add_dependencies(${target} calvaro_window_icon)
endfunction()

# calvaro_use_windows_resources(<target>): gives a Windows <target> the calculator's resource
# script, app/resources/Calvaro.rc: the rendered icon and the manifest.
function(calvaro_use_windows_resources target)
  set(script ${PROJECT_SOURCE_DIR}/app/resources/Calvaro.rc)
  target_sources(${target} PRIVATE ${script})
  set_source_files_properties(${script} PROPERTIES
    INCLUDE_DIRECTORIES "${PROJECT_SOURCE_DIR}/app/resources;${PROJECT_BINARY_DIR}/icons"
    OBJECT_DEPENDS "${PROJECT_BINARY_DIR}/icons/calvaro.ico;${PROJECT_SOURCE_DIR}/app/resources/Calvaro.manifest")
  add_dependencies(${target} calvaro_icon)
endfunction()

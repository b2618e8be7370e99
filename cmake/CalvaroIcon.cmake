# The one icon of the programs, drawn as an SVG and rendered at build time: the PNGs of the
# hicolor theme, the window icon and the .ico of the Windows resource scripts.
include(GNUInstallDirs)
find_program(CALVARO_RSVG_CONVERT rsvg-convert REQUIRED)
find_program(CALVARO_ICOTOOL icotool REQUIRED)
set(CALVARO_ICON_SIZES 16 24 32 48 64 128 256)

# calvaro_add_icon(SVG <file> NAME <icon name> COMPONENT <c>)
# Renders the SVG at every size of CALVARO_ICON_SIZES and into a 32 x 32 .ico, and installs
# the SVG and the PNGs into the hicolor theme as <icon name>. The .ico lands in
# <build>/icons, where the Windows resource script finds it; the 32 x 32 PNG is the window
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

  # The window icon as the resource :/calvaro/calvaro.png.
  set(qrc ${out}/calvaro.qrc)
  file(WRITE ${qrc}.in "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n  <qresource prefix=\"/calvaro\">\n"
       "    <file alias=\"calvaro.png\">${out}/32x32/${arg_NAME}.png</file>\n"
       "  </qresource>\n</RCC>\n")
  configure_file(${qrc}.in ${qrc} COPYONLY)
  set_property(GLOBAL PROPERTY CALVARO_ICON_QRC ${qrc})
endfunction()

# calvaro_use_window_icon(<target>): compiles the rendered 32 x 32 icon into <target> as
# :/calvaro/calvaro.png.
function(calvaro_use_window_icon target)
  get_property(qrc GLOBAL PROPERTY CALVARO_ICON_QRC)
  target_sources(${target} PRIVATE ${qrc})
  set_target_properties(${target} PROPERTIES AUTORCC ON)
  add_dependencies(${target} calvaro_icon)
endfunction()


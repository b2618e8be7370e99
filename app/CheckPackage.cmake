# Installs the build into a scratch prefix and makes the packages there: each must hold what
# it ships, its programs stripped, hardened and free of the build machine's folders,
# everything installed must be in one of them, lintian must find neither an error nor a
# warning nor a missing hardening feature, and packages made again after a rebuild (the
# programs' time stamps changed) are the same bytes.
#   cmake -DSOURCE_DIR=<tree> -DBUILD_DIR=<build tree> -DWORK_DIR=<scratch dir>
#         -P CheckPackage.cmake
set(id org.calvaro.Calvaro)
set(quick_id org.calvaro.CalvaroQuick)
set(calvaro-common_files share/icons/hicolor/scalable/apps/${id}.svg
                         share/fontconfig/conf.avail/65-calvaro-tahoma.conf
                         share/doc/calvaro-common/copyright share/doc/calvaro-common/changelog.gz)
foreach(size 16 24 32 48 64 128 256)
  list(APPEND calvaro-common_files share/icons/hicolor/${size}x${size}/apps/${id}.png)
endforeach()
set(calvaro_files bin/Calvaro share/applications/${id}.desktop share/metainfo/${id}.metainfo.xml
                  share/man/man1/Calvaro.1.gz
                  share/doc/calvaro/copyright share/doc/calvaro/changelog.gz)
set(calvaro-quick_files bin/CalvaroQuick share/applications/${quick_id}.desktop
                        share/metainfo/${quick_id}.metainfo.xml share/man/man1/CalvaroQuick.1.gz
                        share/doc/calvaro-quick/copyright share/doc/calvaro-quick/changelog.gz)
set(calvaro-tests_files bin/CalvaroTests share/man/man1/CalvaroTests.1.gz
                      share/doc/calvaro-tests/copyright share/doc/calvaro-tests/changelog.gz)
set(packages calvaro-common calvaro calvaro-quick calvaro-tests)

function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output
                  ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${what} failed (${result}):\n${output}")
  endif()
  set(output "${output}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})
run("cmake --install" ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK_DIR}/prefix)
foreach(path IN LISTS calvaro-common_files calvaro_files calvaro-quick_files calvaro-tests_files)
  if(NOT EXISTS ${WORK_DIR}/prefix/${path})
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endforeach()

run(cpack cpack -G DEB -B ${WORK_DIR}/deb --config ${BUILD_DIR}/CPackConfig.cmake)
foreach(package IN LISTS packages)
  file(GLOB deb ${WORK_DIR}/deb/${package}_*.deb)
  list(LENGTH deb count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "expected one .deb of ${package}, found: ${deb}")
  endif()
  run("dpkg-deb --contents" dpkg-deb --contents ${deb})
  foreach(path IN LISTS ${package}_files)
    if(NOT output MATCHES " \\./usr/${path}\n")
      message(FATAL_ERROR "not in ${deb}: /usr/${path}\n${output}")
    endif()
  endforeach()

  # The programs carry no debug information, and no folder of the machine they were built
  # on: the places of the tests' checks are relative to the tree.
  file(MAKE_DIRECTORY ${WORK_DIR}/unpacked/${package})
  run("dpkg-deb -x" dpkg-deb -x ${deb} ${WORK_DIR}/unpacked/${package})
  file(GLOB programs ${WORK_DIR}/unpacked/${package}/usr/bin/*)
  foreach(program IN LISTS programs)
    run(readelf readelf --section-headers ${program})
    if(output MATCHES "\\.debug_info|\\.symtab")
      message(FATAL_ERROR "${program} in ${deb} is not stripped")
    endif()
    if(SANITIZED)
      continue()
    endif()
    foreach(folder IN ITEMS ${SOURCE_DIR} ${BUILD_DIR})
      execute_process(COMMAND grep -a -o -m 1 -F ${folder} ${program}
                      RESULT_VARIABLE found OUTPUT_QUIET)
      if(found EQUAL 0)
        message(FATAL_ERROR "${program} in ${deb} holds the build machine's ${folder}")
      endif()
    endforeach()
  endforeach()
  list(APPEND debs ${deb})
endforeach()

# Nothing installed is left out of every package: an install rule without a component, or of
# a component that no package declares, lands in none.
file(GLOB_RECURSE installed RELATIVE ${WORK_DIR}/prefix ${WORK_DIR}/prefix/*)
foreach(path IN LISTS installed)
  set(packaged FALSE)
  foreach(package IN LISTS packages)
    if(EXISTS ${WORK_DIR}/unpacked/${package}/usr/${path})
      set(packaged TRUE)
    endif()
  endforeach()
  if(NOT packaged)
    message(FATAL_ERROR "installed, but in no package: ${path}")
  endif()
endforeach()

# --fail-on: exit status 1 on any error or warning; the overrides that remain say why. The
# hardening tags are of the info level, which -I shows.
run(lintian lintian --fail-on error,warning -I --display-level ">=info" ${debs})
# A sanitizer build leaves the hardening out: its checks stand in the sanitizers' way.
if(NOT SANITIZED AND output MATCHES "[^\n]*hardening-[^\n]*")
  message(FATAL_ERROR "lintian finds a program not hardened:\n${output}")
endif()
message(STATUS "${debs}: as expected, and lintian is content:\n${output}")

# The same packages again, as from a second build of the commit: every program rebuilt later
# (a newer time stamp), packed a second later.
set(built ${BUILD_DIR}/app/Calvaro ${BUILD_DIR}/appquick/CalvaroQuick ${BUILD_DIR}/Test/CalvaroTests)
execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 1)
file(TOUCH_NOCREATE ${built})
run(cpack cpack -G DEB -B ${WORK_DIR}/deb-again --config ${BUILD_DIR}/CPackConfig.cmake)
foreach(deb IN LISTS debs)
  get_filename_component(name ${deb} NAME)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${deb} ${WORK_DIR}/deb-again/${name}
                  RESULT_VARIABLE differ)
  if(NOT differ EQUAL 0)
    message(FATAL_ERROR "${name} made twice from one build differs (diffoscope shows where)")
  endif()
endforeach()

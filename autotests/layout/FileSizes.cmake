# cmake -DSOURCE_DIR=<top> -P FileSizes.cmake
#
# A window's file is short enough to read at once: no source under view/ over 350 lines, none
# under testlib/ or autotests/ over 400. A file that grows past them is split by what it holds.
foreach(limit IN ITEMS "view:350" "testlib:400" "autotests:400")
  string(REPLACE ":" ";" limit ${limit})
  list(GET limit 0 folder)
  list(GET limit 1 most)
  file(GLOB_RECURSE sources ${SOURCE_DIR}/${folder}/*.cpp ${SOURCE_DIR}/${folder}/*.h
       ${SOURCE_DIR}/${folder}/*.qml ${SOURCE_DIR}/${folder}/*.py)
  foreach(source IN LISTS sources)
    file(READ ${source} text)
    string(REGEX MATCHALL "\n" breaks "${text}")
    list(LENGTH breaks count)
    if(count GREATER most)
      file(RELATIVE_PATH name ${SOURCE_DIR} ${source})
      list(APPEND long "${name}: ${count} lines, at most ${most}")
    endif()
  endforeach()
endforeach()
if(long)
  list(JOIN long "\n  " long)
  message(FATAL_ERROR "Files too long to read at once:\n  ${long}")
endif()

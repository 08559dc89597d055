# Shows the order in which TAVOWinHook.dll builds its globals, from its link map: the
# run time calls the constructor table from its end to its start, and the table holds
# the object files' entries in link order, then the prioritised entries sorted by
# name. The C++ run time's own entries are left out; the logging library's objects
# count as one.
# Run with -DMAP=<the DLL's link map>.
set(expected
  "dllmain.cpp (init priority)"
  "glog"
  KVDiag.cpp
  BrandTable.cpp
  KVSetting.cpp
  KVHostConnection.cpp
  ProductConstants.cpp)
foreach(n 01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 18 19 20 21 22)
  list(APPEND expected TextCopies${n}.cpp)
endforeach()
list(APPEND expected ProcessTaskThread.cpp TAVOWinHook.cpp dllmain.cpp)

if(NOT EXISTS "${MAP}")
  message(FATAL_ERROR "no link map at ${MAP}")
endif()
file(STRINGS "${MAP}" lines REGEX "^ \\.ctors")
set(order "")
foreach(line ${lines})
  if(NOT line MATCHES "^ \\.ctors(\\.[0-9]+)? +0x[0-9a-f]+ +0x[0-9a-f]+ (.*)$")
    continue()
  endif()
  set(priority "${CMAKE_MATCH_1}")
  set(input "${CMAKE_MATCH_2}")
  if(input MATCHES "libglog\\.a\\(")
    set(name "glog")
  elseif(input MATCHES "objects\\.a\\((.*)\\.obj\\)$")
    set(name "${CMAKE_MATCH_1}")
    if(priority)
      string(APPEND name " (init priority)")
    endif()
  else()
    continue()  # the C++ run time's
  endif()
  list(PREPEND order "${name}")
endforeach()
# One entry for the logging library.
set(collapsed "")
set(previous "")
foreach(name ${order})
  if(NOT (name STREQUAL "glog" AND previous STREQUAL "glog"))
    list(APPEND collapsed "${name}")
  endif()
  set(previous "${name}")
endforeach()

string(REPLACE ";" "\n  " shown "${collapsed}")
message(STATUS "TAVOWinHook.dll builds the globals of, in order:\n  ${shown}")
if(NOT collapsed STREQUAL expected)
  string(REPLACE ";" "\n  " wanted "${expected}")
  message(FATAL_ERROR "expected the order:\n  ${wanted}")
endif()

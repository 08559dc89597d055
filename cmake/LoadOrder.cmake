# target_load_order(<target> <item>...)
# Adds sources and object libraries to target, given in the order in which the load
# builds their globals. mingw's run time builds the globals of a link's object files
# from the last object to the first (and those of static archives, glog's flags among
# them, before all of them), so the items are linked in the reverse order. An object
# library brings its objects in its own load order. A target links its own sources
# ahead of the object libraries it links: object libraries come first in a load order.
function(target_load_order target)
  set(link_order ${ARGN})
  list(REVERSE link_order)
  set(library_seen "")
  foreach(item ${link_order})
    if(TARGET ${item})
      target_link_libraries(${target} PRIVATE ${item})
      set(library_seen ${item})
    elseif(library_seen)
      message(FATAL_ERROR "${target}: the source ${item} cannot be built after the object library ${library_seen}")
    else()
      target_sources(${target} PRIVATE ${item})
    endif()
  endforeach()
endfunction()

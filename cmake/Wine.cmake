# A private Wine prefix in the build tree, made once, and the wrapper that runs
# Windows programs in it (ctest's emulator).
set(WINE_PREFIX ${CMAKE_BINARY_DIR}/wineprefix)
set(WINE_RUN ${CMAKE_BINARY_DIR}/wine-run)
configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.in ${WINE_RUN} @ONLY
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${WINE_RUN})

add_custom_command(OUTPUT ${WINE_PREFIX}/.made
  COMMAND ${CMAKE_COMMAND} -E env WINEPREFIX=${WINE_PREFIX} WINEDEBUG=-all
          WINEDLLOVERRIDES=mscoree,mshtml= DISPLAY= wineboot -i
  COMMAND ${CMAKE_COMMAND} -E env WINEPREFIX=${WINE_PREFIX} wineserver -w
  COMMAND ${CMAKE_COMMAND} -E touch ${WINE_PREFIX}/.made
  COMMENT "Making the Wine prefix"
  VERBATIM)
add_custom_target(wineprefix ALL DEPENDS ${WINE_PREFIX}/.made)

# add_wine_test(NAME <name> SOURCES <files...> [LIBS <libs...>] [DEPENDS <targets...>] [TIMEOUT <s>])
# One GoogleTest executable, run as one ctest test under Wine. A skipped case fails the
# test: a case that needs a process of its own is a disabled test run through
# testsupport::RunTestChild, never one that skips itself.
function(add_wine_test)
  cmake_parse_arguments(T "" "NAME;TIMEOUT" "SOURCES;LIBS;DEPENDS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} testsupport gtest_main)
  add_dependencies(${T_NAME} wineprefix ${T_DEPENDS})
  add_test(NAME ${T_NAME} COMMAND ${T_NAME} --gtest_brief=0 WORKING_DIRECTORY ${OUT_DIR})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  # All tests share one prefix, one registry and the mapped drives: run one at a time.
  set_tests_properties(${T_NAME} PROPERTIES TIMEOUT ${T_TIMEOUT} RESOURCE_LOCK wineprefix
                       FAIL_REGULAR_EXPRESSION "\\[  SKIPPED \\]")
endfunction()

# Windows programs in tests run under 64-bit Wine, in a prefix inside the build
# tree. `wine-run PROGRAM ARGS...` in the build tree runs one; tests that do
# require the CTest fixture `wine_prefix`, which makes the prefix once and keeps
# one Wine server running while they run.
include_guard(GLOBAL)

# Built on Windows itself, the test programs run directly: no runner, and the
# fixtures that tests require for Wine have no setup.
if(WIN32 AND NOT CMAKE_CROSSCOMPILING)
    set(TAVIK_WINE_RUN "" CACHE INTERNAL "")
    return()
endif()

# Debian keeps the 64-bit loader out of PATH; calling it directly also avoids
# the 32-bit launcher, which this machine's kernel may not run.
find_program(TAVIK_WINE64 NAMES wine64 PATHS /usr/lib/wine REQUIRED)
find_program(TAVIK_WINESERVER NAMES wineserver64 wineserver PATHS /usr/lib/wine REQUIRED)
set(TAVIK_WINEPREFIX "${CMAKE_BINARY_DIR}/wineprefix" CACHE PATH
    "Wine prefix for running Windows programs in tests")

# Cache entries, so that every directory sees them, not only the first to include this.
set(TAVIK_WINE_DISPLAY_DIR "${CMAKE_BINARY_DIR}/wine-display" CACHE INTERNAL "")
set(TAVIK_WINE_RUN "${CMAKE_BINARY_DIR}/wine-run" CACHE INTERNAL "")
configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.in ${TAVIK_WINE_RUN}
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                     WORLD_READ WORLD_EXECUTE
    @ONLY)

# The server keeps running 60 s after its last program; its output must not
# hold CTest's pipe open.
add_test(NAME wine_prefix_setup
    COMMAND sh -c "mkdir -p '${TAVIK_WINEPREFIX}' && WINEPREFIX='${TAVIK_WINEPREFIX}' '${TAVIK_WINESERVER}' -p60 \
>/dev/null 2>&1 </dev/null && '${TAVIK_WINE_RUN}' wineboot -i >/dev/null 2>&1")
add_test(NAME wine_prefix_cleanup
    COMMAND sh -c "WINEPREFIX='${TAVIK_WINEPREFIX}' '${TAVIK_WINESERVER}' -k || true")
set_tests_properties(wine_prefix_setup PROPERTIES
    FIXTURES_SETUP wine_prefix FIXTURES_REQUIRED wine_display TIMEOUT 300)
set_tests_properties(wine_prefix_cleanup PROPERTIES FIXTURES_CLEANUP wine_prefix)

# Wine's X server (fixture wine_display), which wine-run uses while it runs.
find_program(TAVIK_XVFB Xvfb REQUIRED)
add_test(NAME wine_display_setup
         COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/wine-display.sh start ${TAVIK_WINE_DISPLAY_DIR})
add_test(NAME wine_display_cleanup
         COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/wine-display.sh stop ${TAVIK_WINE_DISPLAY_DIR})
set_tests_properties(wine_display_setup PROPERTIES FIXTURES_SETUP wine_display TIMEOUT 60)
set_tests_properties(wine_display_cleanup PROPERTIES FIXTURES_CLEANUP wine_display)

# Qt programs cross-built for Windows, run under 64-bit Wine on one X server
# (fixture `wine_display`): add_wine_qt_test(NAME TARGET) registers a Qt Test
# program on the offscreen platform, with the Qt kit and the compiler's runtime
# DLLs found through WINEPATH.
include_guard(GLOBAL)
include(${CMAKE_CURRENT_LIST_DIR}/Wine.cmake)

find_program(TAVIK_XVFB Xvfb REQUIRED)
set(TAVIK_WINE_DISPLAY_DIR ${CMAKE_BINARY_DIR}/wine-display)
set(TAVIK_WINE_DISPLAY_FILE ${TAVIK_WINE_DISPLAY_DIR}/display)
add_test(NAME wine_display_setup
         COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/wine-display.sh start ${TAVIK_WINE_DISPLAY_DIR})
add_test(NAME wine_display_cleanup
         COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/wine-display.sh stop ${TAVIK_WINE_DISPLAY_DIR})
set_tests_properties(wine_display_setup PROPERTIES FIXTURES_SETUP wine_display TIMEOUT 60)
set_tests_properties(wine_display_cleanup PROPERTIES FIXTURES_CLEANUP wine_display)

# Where the program's DLLs are, as Windows paths on Wine's Z: drive.
get_target_property(qt_core_dll Qt6::Core IMPORTED_LOCATION_RELEASE)
get_filename_component(qt_bin_dir ${qt_core_dll} DIRECTORY)
get_filename_component(qt_plugin_dir ${qt_bin_dir}/../plugins ABSOLUTE)
set(wine_path Z:${qt_bin_dir})
foreach(runtime_dll libstdc++-6.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${runtime_dll}
                    OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE)
    get_filename_component(found_dir ${found} DIRECTORY)
    get_filename_component(found_dir ${found_dir} ABSOLUTE)
    list(APPEND wine_path Z:${found_dir})
endforeach()
list(JOIN wine_path "\\;" TAVIK_WINE_PATH)
set(TAVIK_WINE_QT_PLUGIN_PATH Z:${qt_plugin_dir})

function(add_wine_qt_test name target)
    add_test(NAME ${name}
             COMMAND sh ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/wine-qt-test.sh ${TAVIK_WINE_RUN}
                     ${TAVIK_WINE_DISPLAY_FILE} $<TARGET_FILE:${target}>)
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;WINEPATH=${TAVIK_WINE_PATH};QT_PLUGIN_PATH=${TAVIK_WINE_QT_PLUGIN_PATH}"
        FIXTURES_REQUIRED "wine_prefix;wine_display")
endfunction()

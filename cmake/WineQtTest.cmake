# Qt Test programs cross-built for Windows, run under 64-bit Wine:
# add_wine_qt_test(NAME TARGET PLATFORM) registers one, with the Qt kit and the
# compiler's runtime DLLs found through WINEPATH.
include_guard(GLOBAL)
include(${CMAKE_CURRENT_LIST_DIR}/Wine.cmake)

# Where the program's DLLs are. Qt finds its plugins beside its own DLLs.
get_target_property(qt_core_dll Qt6::Core IMPORTED_LOCATION_RELEASE)
get_filename_component(qt_bin_dir ${qt_core_dll} DIRECTORY)

if(WIN32 AND NOT CMAKE_CROSSCOMPILING)
    # Built on Windows, the program runs directly with Qt's DLLs on PATH; the
    # offscreen platform reads the system's fonts.
    file(TO_CMAKE_PATH "$ENV{SystemRoot}/Fonts" system_fonts)
    set(TAVIK_QT_TEST_ENVIRONMENT
        "PATH=path_list_prepend:${qt_bin_dir};QT_QPA_FONTDIR=set:${system_fonts}" CACHE INTERNAL "")
    function(add_wine_qt_test name target platform)
        add_test(NAME ${name} COMMAND ${target} -platform ${platform})
        set_tests_properties(${name} PROPERTIES
            ENVIRONMENT_MODIFICATION "${TAVIK_QT_TEST_ENVIRONMENT}")
    endfunction()
    return()
endif()

# Included once for the whole tree: what the function needs is kept in the cache.
set(TAVIK_WINE_QT_RUN ${TAVIK_WINE_RUN} CACHE INTERNAL "")

# Qt's offscreen platform on Windows reads font files from QT_QPA_FONTDIR. Wine
# keeps QT_* variables from Windows programs but applies the registry's; Wine's
# fonts, Tahoma among them, are the system's fonts here.
add_test(NAME wine_qt_setup
         COMMAND ${TAVIK_WINE_RUN} reg add HKCU\\Environment /v QT_QPA_FONTDIR
                 /d Z:\\usr\\share\\wine\\fonts /f)
set_tests_properties(wine_qt_setup PROPERTIES FIXTURES_SETUP wine_qt FIXTURES_REQUIRED wine_prefix)

# The same DLLs and the compiler's runtime, as Windows paths on Wine's Z: drive.
set(wine_path Z:${qt_bin_dir})
include(${PROJECT_SOURCE_DIR}/app/windows/MinGWRuntime.cmake)
tavik_mingw_runtime_dirs(mingw_runtime_dirs)
list(TRANSFORM mingw_runtime_dirs PREPEND Z:)
list(APPEND wine_path ${mingw_runtime_dirs})
list(JOIN wine_path "\\;" wine_path)
set(TAVIK_WINE_PATH "${wine_path}" CACHE INTERNAL "")

function(add_wine_qt_test name target platform)
    add_test(NAME ${name}
             COMMAND sh ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/wine-qt-test.sh ${TAVIK_WINE_QT_RUN}
                     ${platform} $<TARGET_FILE:${target}>)
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "WINEPATH=${TAVIK_WINE_PATH}"
        FIXTURES_REQUIRED "wine_prefix;wine_qt;wine_display")
endfunction()

# What this build takes from the project's other builds. The presets name
# them; no build guesses where another one is. Left empty, each test that
# needs one is reported as skipped, naming what to set.
set(TAVIK_WIN32_BUILD_DIR "" CACHE PATH
    "Build tree of the 32-bit Windows reader host and RR3036.dll (preset win32-host)")
set(TAVIK_WIN64_BUILD_DIR "" CACHE PATH
    "Build tree of the 64-bit Windows programs that the Linux tests run under Wine (preset win64)")
set(TAVIK_READER_EMULATOR "" CACHE FILEPATH
    "The Linux build's reader-emulator, that the Windows station's tests run beside Wine (preset linux)")
# Not a build, but what the tests of the win32-host build's programs can do
# here; scripts/test sets it from `scripts/win32-programs mode`.
set(TAVIK_WIN32_RUNS "" CACHE STRING
    "How Wine runs the 32-bit host and DLL here: native, emulated (by qemu-user, in scripts/test's 32-bit stage) or empty: not at all")
set_property(CACHE TAVIK_WIN32_RUNS PROPERTY STRINGS "" native emulated)
if(NOT TAVIK_WIN32_RUNS MATCHES "^(native|emulated)?$")
    message(FATAL_ERROR "TAVIK_WIN32_RUNS is '${TAVIK_WIN32_RUNS}': native, emulated or empty")
endif()

# tavik_test_needs(VARIABLES NAME RESULT): RESULT is true where every one of
# VARIABLES (a list) is set; otherwise the test NAME says which is not and is
# reported as skipped, and RESULT is false. tavik_test's NEEDS (cmake/Tests.cmake).
function(tavik_test_needs variables name result)
    foreach(variable IN LISTS variables)
        if(NOT ${variable})
            get_property(what CACHE ${variable} PROPERTY HELPSTRING)
            add_test(NAME ${name} COMMAND ${CMAKE_COMMAND} -E echo "needs ${variable}: ${what}")
            set_tests_properties(${name} PROPERTIES SKIP_REGULAR_EXPRESSION "^needs ")
            set(${result} FALSE PARENT_SCOPE)
            return()
        endif()
    endforeach()
    set(${result} TRUE PARENT_SCOPE)
endfunction()

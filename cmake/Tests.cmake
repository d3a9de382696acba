# tavik_test: how a test on this machine is declared, whatever it runs.
#
#   tavik_test(NAME name COMMAND program [args...] [options...])
#       one test: a program of this build or another's, a script, `cmake -P`
#   tavik_test(GTEST target [NAME name] [DISCOVERY_TIMEOUT seconds] [options...])
#       a GoogleTest program, each case a test of its own named after it
#   tavik_test(QT_TEST target NAME name [QT platform] [options...])
#       a Qt Test program on that Qt platform (default offscreen)
#
# options:
#   NEEDS variables... the other builds it runs from (cmake/OtherBuilds.cmake):
#                      where one is not set, the test says which and is
#                      reported as skipped
#   WIN32_STAGE        a test of scripts/test's 32-bit stage (TAVIK_WIN32_STAGE)
#   PROPERTIES name values... name value...
#                      CTest's test properties (TAVIK_TEST_PROPERTIES), each
#                      name followed by its values; a skipped test has them
#                      too but its pass and skip patterns
#
# A Windows build's Qt Test programs, and a cross build's GoogleTest programs,
# are tavik_windows_test's (cmake/Wine.cmake): a GoogleTest program is then one
# test NAME (default: the target), as listing its cases would need a Wine
# prefix at build time.

set(TAVIK_TEST_PROPERTIES TIMEOUT PASS_REGULAR_EXPRESSION SKIP_REGULAR_EXPRESSION LABELS
    ENVIRONMENT FIXTURES_SETUP FIXTURES_REQUIRED FIXTURES_CLEANUP RESOURCE_LOCK DEPENDS RUN_SERIAL)

# tavik_test_properties(PREFIX PROPERTIES...): PREFIX_<name> holds the values
# each property is given.
function(tavik_test_properties prefix)
    cmake_parse_arguments(PARSE_ARGV 1 parsed "" "" "${TAVIK_TEST_PROPERTIES}")
    foreach(property IN LISTS TAVIK_TEST_PROPERTIES)
        if(DEFINED parsed_${property})
            set(${prefix}_${property} "${parsed_${property}}" PARENT_SCOPE)
        else()
            unset(${prefix}_${property} PARENT_SCOPE)
        endif()
    endforeach()
endfunction()

# The 32-bit stage's own: scripts/test runs its tests (label win32) where
# 32-bit programs run natively or through qemu-user, in the stage's prefix;
# emulated, a host takes a minute or more to start, and each start is
# allowed that.
set(TAVIK_EMULATED_HOST_START_SECONDS 600)
set(TAVIK_WIN32_STAGE LABELS win32)
if(TAVIK_WIN32_RUNS)
    list(APPEND TAVIK_WIN32_STAGE FIXTURES_REQUIRED wine_prefix_win32)
endif()
if(TAVIK_WIN32_RUNS STREQUAL "emulated")
    list(APPEND TAVIK_WIN32_STAGE
        ENVIRONMENT RR3036_HOST_START_SECONDS=${TAVIK_EMULATED_HOST_START_SECONDS} TIMEOUT 2400)
endif()

# Gives TEST the properties of prop_* (tavik_test_properties), but the pass
# and skip patterns where it is the stand-in of a test that cannot run.
function(tavik_set_test_properties test runs)
    foreach(property IN LISTS TAVIK_TEST_PROPERTIES)
        if(NOT DEFINED prop_${property})
            continue()
        elseif(NOT runs AND property MATCHES "_REGULAR_EXPRESSION$")
            continue()  # the stand-in's output is its reason, judged as such
        endif()
        if(property MATCHES "^(TIMEOUT|RUN_SERIAL)$")
            # The last given: TIMEOUT 300, then the 32-bit stage's 2400.
            list(GET prop_${property} -1 prop_${property})
        endif()
        set_property(TEST ${test} PROPERTY ${property} "${prop_${property}}")
    endforeach()
endfunction()

function(tavik_test)
    cmake_parse_arguments(PARSE_ARGV 0 arg "WIN32_STAGE" "NAME;GTEST;QT_TEST;QT;DISCOVERY_TIMEOUT"
        "COMMAND;NEEDS;PROPERTIES")
    if(arg_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "tavik_test: what is ${arg_UNPARSED_ARGUMENTS}?")
    endif()
    if(arg_WIN32_STAGE)
        list(APPEND arg_PROPERTIES ${TAVIK_WIN32_STAGE})
    endif()
    if(arg_GTEST AND NOT arg_NAME)
        set(arg_NAME ${arg_GTEST})
    endif()
    if(arg_QT_TEST AND NOT arg_QT)
        set(arg_QT offscreen)
    endif()
    if((CMAKE_CROSSCOMPILING AND arg_GTEST) OR (WIN32 AND arg_QT_TEST))
        set(qt "")
        if(arg_QT_TEST)
            set(qt QT ${arg_QT})
        endif()
        tavik_windows_test(NAME ${arg_NAME} ${qt} NEEDS ${arg_NEEDS}
            COMMAND $<TARGET_FILE:${arg_GTEST}${arg_QT_TEST}> PROPERTIES ${arg_PROPERTIES})
        return()
    endif()
    tavik_test_properties(prop ${arg_PROPERTIES})

    if(arg_GTEST)
        tavik_test_needs("${arg_NEEDS}" ${arg_NAME} runs)
        if(NOT runs)
            tavik_set_test_properties(${arg_NAME} FALSE)
            return()
        endif()
        set(discovery "")
        if(arg_DISCOVERY_TIMEOUT)
            list(APPEND discovery DISCOVERY_TIMEOUT ${arg_DISCOVERY_TIMEOUT})
        endif()
        if(arg_PROPERTIES)
            list(APPEND discovery PROPERTIES ${arg_PROPERTIES})  # each case's: name value...
        endif()
        gtest_discover_tests(${arg_GTEST} ${discovery})
        return()
    endif()

    if(arg_QT_TEST)
        set(arg_COMMAND $<TARGET_FILE:${arg_QT_TEST}>)
        list(PREPEND prop_ENVIRONMENT QT_QPA_PLATFORM=${arg_QT})
    endif()
    tavik_test_needs("${arg_NEEDS}" ${arg_NAME} runs)
    if(runs)
        add_test(NAME ${arg_NAME} COMMAND ${arg_COMMAND})
    endif()
    tavik_set_test_properties(${arg_NAME} ${runs})
endfunction()

# tavik_test: the one way a test is declared, whatever it runs.
#
#   tavik_test(NAME name COMMAND program [args...] [options...])
#       one test: a program of this build or another's, a script, `cmake -P`
#   tavik_test(GTEST target [NAME name] [options...])
#       a GoogleTest program, each case a test of its own named after it;
#       cross-built, the whole program is one test NAME (default: the target)
#       under Wine, as discovering its cases would need a Wine prefix at build time
#   tavik_test(QT_TEST target NAME name [QT platform] [options...])
#       a Qt Test program on that Qt platform (default offscreen); a Windows
#       build's is a Windows program
#
# options:
#   WINDOWS            the program is a Windows one: run under Wine
#                      (cmake/Wine.cmake) unless built on Windows
#     QT platform      a Qt Test program on that Qt platform, its log shown
#     READER_EMULATOR  beside reader emulators behind the prefix's test COM port
#                      (TAVIK_TEST_COM_PORT), which it asks emulator-relay for
#     PREFIX dir       in that prefix, which a fixture of the caller makes,
#                      instead of the build's (fixture `wine_prefix`)
#   BEFORE words...    a command that runs the rest and judges its output
#   NEEDS variables... the other builds it runs from (cmake/OtherBuilds.cmake):
#                      where one is not set, the test says which and is
#                      reported as skipped
#   WIN32_STAGE        a test of scripts/test's 32-bit stage (tavik_win32_stage)
#   LABELS, TIMEOUT, ENVIRONMENT, FIXTURES_SETUP, FIXTURES_REQUIRED,
#   FIXTURES_CLEANUP, RESOURCE_LOCK, RUN_SERIAL, DEPENDS,
#   PASS_REGULAR_EXPRESSION, SKIP_REGULAR_EXPRESSION
#                      CTest's test properties; a test skipped for NEEDS has
#                      them too, but for a Windows program's ENVIRONMENT and
#                      a GoogleTest program's, whose cases get them
#   DISCOVERY_TIMEOUT  how long a GoogleTest program may take to list its cases

set(TAVIK_TEST_SINGLE_PROPERTIES TIMEOUT PASS_REGULAR_EXPRESSION SKIP_REGULAR_EXPRESSION)
set(TAVIK_TEST_LIST_PROPERTIES LABELS ENVIRONMENT FIXTURES_SETUP FIXTURES_REQUIRED
    FIXTURES_CLEANUP RESOURCE_LOCK DEPENDS)

function(tavik_test)
    cmake_parse_arguments(PARSE_ARGV 0 arg "WINDOWS;READER_EMULATOR;RUN_SERIAL;WIN32_STAGE"
        "NAME;GTEST;QT_TEST;QT;PREFIX;DISCOVERY_TIMEOUT;${TAVIK_TEST_SINGLE_PROPERTIES}"
        "COMMAND;BEFORE;NEEDS;${TAVIK_TEST_LIST_PROPERTIES}")
    if(arg_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "tavik_test: what is ${arg_UNPARSED_ARGUMENTS}?")
    endif()
    set(properties ${TAVIK_TEST_SINGLE_PROPERTIES} ${TAVIK_TEST_LIST_PROPERTIES})
    if(arg_RUN_SERIAL)
        list(APPEND properties RUN_SERIAL)
    endif()

    if(arg_GTEST)
        if(NOT arg_NAME)
            set(arg_NAME ${arg_GTEST})
        endif()
        if(NOT CMAKE_CROSSCOMPILING)
            tavik_test_needs("${arg_NEEDS}" ${arg_NAME} runs)
            if(NOT runs)
                return()
            endif()
            set(discovery "")
            if(arg_DISCOVERY_TIMEOUT)
                list(APPEND discovery DISCOVERY_TIMEOUT ${arg_DISCOVERY_TIMEOUT})
            endif()
            set(case_properties "")
            foreach(property IN LISTS properties)
                if(property STREQUAL "RUN_SERIAL")
                    list(APPEND case_properties RUN_SERIAL TRUE)
                elseif(DEFINED arg_${property})
                    list(APPEND case_properties ${property} ${arg_${property}})
                endif()
            endforeach()
            if(case_properties)
                list(APPEND discovery PROPERTIES ${case_properties})
            endif()
            gtest_discover_tests(${arg_GTEST} ${discovery})
            return()
        endif()
        set(arg_WINDOWS TRUE)
        set(arg_COMMAND $<TARGET_FILE:${arg_GTEST}>)
    elseif(arg_QT_TEST)
        set(arg_COMMAND $<TARGET_FILE:${arg_QT_TEST}>)
        if(NOT arg_QT)
            set(arg_QT offscreen)
        endif()
        if(WIN32)
            set(arg_WINDOWS TRUE)
        else()
            list(PREPEND arg_ENVIRONMENT QT_QPA_PLATFORM=${arg_QT})
        endif()
    endif()

    set(needs ${arg_NEEDS})
    if(arg_READER_EMULATOR AND NOT TARGET reader-emulator)
        list(APPEND needs TAVIK_READER_EMULATOR)
    endif()
    tavik_test_needs("${needs}" ${arg_NAME} runs)
    if(arg_WINDOWS)
        list(REMOVE_ITEM properties ENVIRONMENT)  # the program's, not a stand-in's
    endif()
    if(runs AND arg_WINDOWS)
        set(windows "")
        foreach(option IN ITEMS QT PREFIX)
            if(arg_${option})
                list(APPEND windows ${option} ${arg_${option}})
            endif()
        endforeach()
        if(arg_READER_EMULATOR)
            list(APPEND windows READER_EMULATOR)
        endif()
        tavik_windows_program_test(NAME ${arg_NAME} ${windows} BEFORE ${arg_BEFORE}
            COMMAND ${arg_COMMAND} ENVIRONMENT ${arg_ENVIRONMENT})
    elseif(runs)
        add_test(NAME ${arg_NAME} COMMAND ${arg_BEFORE} ${arg_COMMAND})
    endif()
    foreach(property IN LISTS properties)
        if(NOT runs AND property MATCHES "_REGULAR_EXPRESSION$")
            continue()  # the stand-in's output is its reason, judged as such
        elseif(property STREQUAL "RUN_SERIAL")
            set_property(TEST ${arg_NAME} PROPERTY RUN_SERIAL TRUE)
        elseif(property STREQUAL "FIXTURES_REQUIRED" AND DEFINED arg_${property})
            # After those a Windows program requires itself.
            set_property(TEST ${arg_NAME} APPEND PROPERTY FIXTURES_REQUIRED ${arg_${property}})
        elseif(DEFINED arg_${property})
            set_property(TEST ${arg_NAME} PROPERTY ${property} ${arg_${property}})
        endif()
    endforeach()
    if(arg_WIN32_STAGE)
        tavik_win32_stage(${arg_NAME})
    endif()
endfunction()

# The program names the reader library by its soname and finds it through a
# RUNPATH relative to itself, in lib/tavik-tester beside its bin; without it
# the loader refuses to start it. Its imports are bound at load time, so a
# reader library that lacks one of the five functions is refused at start too,
# not at the first scan.
# Usage: cmake -DPROGRAM=<tavik-tester> -DLIBRARY_WITHOUT_INVENTORY=<librr3036.so lacking Inventory>
#              -DWORK_DIR=<scratch folder> -P ProgramLinking.cmake

execute_process(COMMAND readelf -d ${PROGRAM} OUTPUT_VARIABLE dynamic COMMAND_ERROR_IS_FATAL ANY)
if(NOT dynamic MATCHES "\\(NEEDED\\)[^\n]*\\[librr3036\\.so\\]")
    message(FATAL_ERROR "librr3036.so is not among the needed libraries:\n${dynamic}")
endif()
if(NOT dynamic MATCHES "\\(RUNPATH\\)[^\n]*\\[\\$ORIGIN/\\.\\./lib/tavik-tester\\]")
    message(FATAL_ERROR "RUNPATH is not $ORIGIN/../lib/tavik-tester:\n${dynamic}")
endif()
if(dynamic MATCHES "\\(RPATH\\)")
    message(FATAL_ERROR "An RPATH would take precedence over LD_LIBRARY_PATH:\n${dynamic}")
endif()

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/bin)
file(COPY ${PROGRAM} DESTINATION ${WORK_DIR}/bin)
get_filename_component(name ${PROGRAM} NAME)

# Runs the copy with no LD_LIBRARY_PATH, so that only its RUNPATH finds a library.
# A program that did start would run until the time-out.
function(start_copy result_var errors_var)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env --unset=LD_LIBRARY_PATH QT_QPA_PLATFORM=offscreen
                ${WORK_DIR}/bin/${name}
        RESULT_VARIABLE result
        ERROR_VARIABLE errors
        TIMEOUT 20)
    set(${result_var} "${result}" PARENT_SCOPE)
    set(${errors_var} "${errors}" PARENT_SCOPE)
endfunction()

start_copy(result errors)
if(result EQUAL 0 OR NOT errors MATCHES "librr3036\\.so: cannot open shared object file")
    message(FATAL_ERROR "Started without its reader library (result ${result}):\n${errors}")
endif()

file(COPY ${LIBRARY_WITHOUT_INVENTORY} DESTINATION ${WORK_DIR}/lib/tavik-tester)
start_copy(result errors)
if(NOT result MATCHES "^[1-9][0-9]*$" OR NOT errors MATCHES "undefined symbol: Inventory")
    message(FATAL_ERROR
        "Started on a reader library without Inventory (result ${result}):\n${errors}")
endif()

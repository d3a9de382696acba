cmake_minimum_required(VERSION 3.25)
# CPack makes the zip in the build tree; it holds the deployable folder, file
# for file, inside one top folder named after the zip.
# Usage: cmake -DBUILD_DIR=<build> -DFOLDER=<installed folder> -DZIP=<name.zip> -P ...
file(REMOVE ${BUILD_DIR}/${ZIP})
execute_process(COMMAND cpack -G ZIP WORKING_DIRECTORY ${BUILD_DIR} COMMAND_ERROR_IS_FATAL ANY)
if(NOT EXISTS ${BUILD_DIR}/${ZIP})
    message(FATAL_ERROR "cpack made no ${ZIP}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E tar tf ${BUILD_DIR}/${ZIP}
                OUTPUT_VARIABLE zipped COMMAND_ERROR_IS_FATAL ANY)
string(REGEX REPLACE "\n$" "" zipped "${zipped}")
string(REPLACE "\n" ";" zipped "${zipped}")
list(FILTER zipped EXCLUDE REGEX "/$")
list(SORT zipped)

get_filename_component(top ${ZIP} NAME_WLE)
file(GLOB_RECURSE installed RELATIVE ${FOLDER} ${FOLDER}/*)
list(TRANSFORM installed PREPEND ${top}/)
list(SORT installed)
if(NOT zipped STREQUAL installed)
    string(REPLACE ";" "\n  " zipped "${zipped}")
    string(REPLACE ";" "\n  " installed "${installed}")
    message(FATAL_ERROR "${ZIP} holds\n  ${zipped}\nbut the folder holds\n  ${installed}")
endif()

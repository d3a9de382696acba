cmake_minimum_required(VERSION 3.25)
# The reader host in the folder is the 32-bit one of the 32-bit build, the
# same program stripped. Our RR3036.dll is not there: that place is the
# vendor's DLL's.
# Usage: cmake -DFOLDER=<folder> -DOBJDUMP=<objdump> -DSTRIP=<strip> -DWIN32_BUILD_DIR=<dir> -P ...
set(host rr3036-host.exe)
file(GLOB folder_files RELATIVE ${FOLDER} ${FOLDER}/*)
string(TOLOWER "${folder_files}" folder_files)
if("rr3036.dll" IN_LIST folder_files)
    message(FATAL_ERROR "${FOLDER} holds an RR3036.dll: the vendor's goes there, not ours")
endif()
if(NOT EXISTS ${FOLDER}/${host})
    message(FATAL_ERROR "${host} is missing from ${FOLDER}")
endif()
# Stripped as the install strips it, with no time in its header.
set(stripped ${FOLDER}.built-host.exe)
execute_process(COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=0
                        ${STRIP} --strip-unneeded -o ${stripped} ${WIN32_BUILD_DIR}/bin/${host}
                COMMAND_ERROR_IS_FATAL ANY)
file(SHA256 ${FOLDER}/${host} installed)
file(SHA256 ${stripped} built)
file(REMOVE ${stripped})
if(NOT installed STREQUAL built)
    message(FATAL_ERROR "${FOLDER}/${host} is not the one of ${WIN32_BUILD_DIR}, stripped")
endif()
execute_process(COMMAND ${OBJDUMP} -f ${FOLDER}/${host} OUTPUT_VARIABLE header ERROR_VARIABLE header)
if(NOT header MATCHES "file format pei-i386")
    message(FATAL_ERROR "${host} is not 32-bit:\n${header}")
endif()

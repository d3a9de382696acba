cmake_minimum_required(VERSION 3.25)
# The deployable folder runs on a Windows PC with nothing else installed: the
# station and its plugins are there, every DLL that a program or DLL in it
# imports is in the folder or one of the system's own, the station is 64-bit
# and carries its icon, and nothing of the Linux install came along. The
# station holds the bridge client itself (linked statically): a DLL named
# rr3036.dll would clash with the vendor's RR3036.dll beside it (Windows names
# ignore case).
# Usage: cmake -DFOLDER=<folder> -DOBJDUMP=<objdump> -DSYSTEM_DIR=<system32> -P ...

set(problems "")
foreach(required tavik-tester.exe platforms/qwindows.dll styles/qwindowsvistastyle.dll
                 imageformats/qico.dll README.txt)
    if(NOT EXISTS ${FOLDER}/${required})
        string(APPEND problems "missing: ${required}\n")
    endif()
endforeach()
foreach(linux_only bin lib share)
    if(EXISTS ${FOLDER}/${linux_only})
        string(APPEND problems "a Linux install folder came along: ${linux_only}/\n")
    endif()
endforeach()

file(GLOB folder_dlls RELATIVE ${FOLDER} ${FOLDER}/*.dll)
file(GLOB system_dlls RELATIVE ${SYSTEM_DIR} ${SYSTEM_DIR}/*.dll)
string(TOLOWER "${folder_dlls}" folder_dlls)
string(TOLOWER "${system_dlls}" system_dlls)
if(NOT system_dlls)
    message(FATAL_ERROR "no system DLLs in ${SYSTEM_DIR}")
endif()

file(GLOB_RECURSE programs ${FOLDER}/*.exe ${FOLDER}/*.dll)
foreach(program IN LISTS programs)
    file(RELATIVE_PATH name ${FOLDER} ${program})
    execute_process(COMMAND ${OBJDUMP} -p ${program} OUTPUT_VARIABLE headers
                    COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${headers}")
    foreach(import IN LISTS imports)
        string(REGEX REPLACE "DLL Name: (.+)" "\\1" dll "${import}")
        string(STRIP "${dll}" dll)
        string(TOLOWER "${dll}" dll)
        # api-ms-win-*: API sets, which the system's loader maps to its own DLLs.
        if(NOT dll IN_LIST folder_dlls AND NOT dll IN_LIST system_dlls
           AND NOT dll MATCHES "^api-ms-win-")
            string(APPEND problems "${name} imports ${dll}, which is neither here nor a system DLL\n")
        endif()
        if(name STREQUAL "tavik-tester.exe" AND dll MATCHES "^(lib)?rr3036\\.dll$")
            string(APPEND problems "tavik-tester.exe imports ${dll} instead of holding the bridge client\n")
        endif()
    endforeach()
    if(name STREQUAL "tavik-tester.exe" AND NOT headers MATCHES "file format pei-x86-64")
        string(APPEND problems "tavik-tester.exe is not a 64-bit program\n")
    endif()
    # The icon group MAINICON (resource type 14), which Explorer and the taskbar show.
    if(name STREQUAL "tavik-tester.exe" AND
       NOT headers MATCHES "Entry: ID: 0x00000e,[^\n]*\n[^\n]*Name Table[^\n]*\n[^\n]*: MAINICON,")
        string(APPEND problems "tavik-tester.exe has no icon group MAINICON\n")
    endif()
endforeach()

if(problems)
    message(FATAL_ERROR "${FOLDER}:\n${problems}")
endif()

# Every quoted include of the project names its file from the project's root
# and enters a room that cmake/Rooms.cmake lets the including file's room enter.
#   cmake -DSOURCE_DIR=... -P IncludesStayInTheirRooms.cmake
cmake_minimum_required(VERSION 3.25)
include(${SOURCE_DIR}/cmake/Rooms.cmake)

set(rooms "")
foreach(row IN LISTS TAVIK_ROOMS)
    string(REGEX MATCH "^([^:]+):(.*)$" _ "${row}")
    separate_arguments(doors_of_${CMAKE_MATCH_1} UNIX_COMMAND "${CMAKE_MATCH_1} ${CMAKE_MATCH_2}")
    list(APPEND rooms ${CMAKE_MATCH_1})
endforeach()

# The room of a path: the longest room it starts with; empty for none.
function(room_of path out)
    set(found "")
    foreach(room IN LISTS rooms)
        string(LENGTH "${found}" found_length)
        string(LENGTH "${room}" length)
        if(path MATCHES "^${room}/" AND length GREATER found_length)
            set(found ${room})
        endif()
    endforeach()
    set(${out} "${found}" PARENT_SCOPE)
endfunction()

set(faults "")
file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} LIST_DIRECTORIES false
    ${SOURCE_DIR}/sock/* ${SOURCE_DIR}/reader/* ${SOURCE_DIR}/tester/*
    ${SOURCE_DIR}/app/* ${SOURCE_DIR}/tools/* ${SOURCE_DIR}/tests/*)
list(FILTER files INCLUDE REGEX "\\.(c|cpp|h|rc|h\\.in|rc\\.in)$")
foreach(file IN LISTS files)
    room_of(${file} from)
    if(NOT from)
        list(APPEND faults "${file}: in no room of cmake/Rooms.cmake")
        continue()
    endif()
    file(STRINGS ${SOURCE_DIR}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]+\"")
    foreach(line IN LISTS lines)
        string(REGEX MATCH "\"([^\"]+)\"" _ "${line}")
        set(included ${CMAKE_MATCH_1})
        room_of(${included} to)
        if(included MATCHES "\\.moc$")
            continue()  # Qt's moc output for this very file
        elseif(NOT EXISTS ${SOURCE_DIR}/${included} AND NOT EXISTS ${SOURCE_DIR}/${included}.in)
            list(APPEND faults "${file}: \"${included}\" is no path from the project's root")
        elseif(NOT to)
            list(APPEND faults "${file}: \"${included}\" is in no room of cmake/Rooms.cmake")
        else()
            # A door to a room opens onto the rooms inside it too ("tests: reader").
            list(JOIN doors_of_${from} "|" doors)
            if(NOT "${to}/" MATCHES "^(${doors})/")
                list(APPEND faults "${file}: ${from} may not include \"${included}\" (${to})")
            endif()
        endif()
    endforeach()
endforeach()

if(faults)
    list(JOIN faults "\n  " faults)
    message(FATAL_ERROR "Includes outside their doors:\n  ${faults}")
endif()
list(LENGTH files count)
message(STATUS "${count} files, every include through a door")

# Install step: copies into the folder the DLLs that the given programs and
# plugins load, found in the given folders, and the DLLs those load in turn.
# What is found in none of them is the system's own.
# Input: TAVIK_DEPLOY_FILES, TAVIK_DEPLOY_DIRS, TAVIK_OBJDUMP (empty: the platform's tool).
set(CMAKE_GET_RUNTIME_DEPENDENCIES_PLATFORM windows+pe)
if(TAVIK_OBJDUMP)
    set(CMAKE_GET_RUNTIME_DEPENDENCIES_TOOL objdump)
    set(CMAKE_GET_RUNTIME_DEPENDENCIES_COMMAND ${TAVIK_OBJDUMP})
endif()

# Windows names ignore case (imports often differ from the files' names); the
# lookup on a Linux build machine does not, so unresolved names are matched here.
set(candidates "")
foreach(dir IN LISTS TAVIK_DEPLOY_DIRS)
    file(GLOB dlls ${dir}/*.dll)
    list(APPEND candidates ${dlls})
endforeach()

set(pending ${TAVIK_DEPLOY_FILES})
set(deployed "")
while(pending)
    file(GET_RUNTIME_DEPENDENCIES
        LIBRARIES ${pending}
        DIRECTORIES ${TAVIK_DEPLOY_DIRS}
        PRE_EXCLUDE_REGEXES "^api-ms-" "^ext-ms-"
        POST_EXCLUDE_REGEXES ".*[/\\\\][Ss][Yy][Ss][Tt][Ee][Mm]32[/\\\\].*"
        RESOLVED_DEPENDENCIES_VAR found
        UNRESOLVED_DEPENDENCIES_VAR unresolved)
    foreach(name IN LISTS unresolved)
        string(TOLOWER "${name}" name)
        foreach(candidate IN LISTS candidates)
            get_filename_component(candidate_name "${candidate}" NAME)
            string(TOLOWER "${candidate_name}" candidate_name)
            if(candidate_name STREQUAL name)
                list(APPEND found "${candidate}")
            endif()
        endforeach()
    endforeach()
    list(REMOVE_DUPLICATES found)
    if(deployed)
        list(REMOVE_ITEM found ${deployed})
    endif()
    list(APPEND deployed ${found})
    set(pending ${found})
endwhile()

file(INSTALL ${deployed} DESTINATION "${CMAKE_INSTALL_PREFIX}")

# The flags that every target of ours gets: the warnings, and the sanitizers
# of a TAVIK_SANITIZE build.
include(${CMAKE_CURRENT_LIST_DIR}/Sanitizers.cmake)

set(TAVIK_WARNINGS -Wall -Wextra -Wpedantic)
add_library(tavik_warnings INTERFACE)
target_compile_options(tavik_warnings INTERFACE "$<$<COMPILE_LANGUAGE:C,CXX>:${TAVIK_WARNINGS}>")

# tavik_link_every_target(DIR LIBRARY...): links the libraries to every target
# declared in DIR and the folders under it, once they are all declared; so no
# target can be left out, wherever it is added. Folders from outside the
# project (GoogleTest's sources in the Windows builds) keep their own flags.
function(tavik_link_every_target dir)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
            target_link_libraries(${target} PRIVATE ${ARGN})
        endif()
    endforeach()
    get_property(folders DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(folder IN LISTS folders)
        cmake_path(IS_PREFIX PROJECT_SOURCE_DIR "${folder}" ours)
        if(ours)
            tavik_link_every_target(${folder} ${ARGN})
        endif()
    endforeach()
endfunction()

cmake_minimum_required(VERSION 3.25)
# tavik-vendor-dll's undo, as the installer uses it, in a folder of its own
# under Wine: install --keep keeps the DLL it replaces, restore puts that back
# (or takes the copy away when there was none), forget deletes the kept one.
# Usage: cmake -DWINE_RUN=<wine-run> -DSTAGING=<the MSI's folder> -DDLL=<a good
#              32-bit RR3036.dll> -DWORK=<folder> -P VendorDllUndo.cmake
set(kept RR3036.dll.replaced)
set(folder ${WORK}/station)
# Another good DLL: the same with bytes after its image, which the reading ignores.
file(MAKE_DIRECTORY ${WORK})
set(earlier ${WORK}/earlier.dll)
file(WRITE ${earlier} "")
file(COPY_FILE ${DLL} ${earlier})
file(APPEND ${earlier} "an earlier copy")

# The file's content as one of: earlier, given, none.
function(which file var)
    if(NOT EXISTS ${file})
        set(${var} none PARENT_SCOPE)
        return()
    endif()
    file(SHA256 ${file} got)
    set(names earlier given)
    set(sources ${earlier} ${DLL})
    foreach(name source IN ZIP_LISTS names sources)
        file(SHA256 ${source} wanted)
        if(got STREQUAL wanted)
            set(${var} ${name} PARENT_SCOPE)
            return()
        endif()
    endforeach()
    set(${var} "another file" PARENT_SCOPE)
endfunction()

set(given "Z:${DLL}")  # Windows takes either slash
# The same DLL, read-only, as from a disc or a write-protected share.
file(MAKE_DIRECTORY ${WORK}/read-only)
file(COPY ${DLL} DESTINATION ${WORK}/read-only FILE_PERMISSIONS OWNER_READ GROUP_READ WORLD_READ)
set(read_only "Z:${WORK}/read-only/RR3036.dll")
# The DLL in the folder before|the commands, apart by ","; GIVEN: the DLL
# given, READ_ONLY: it read-only|RR3036.dll after|the kept copy after
set(cases
    "earlier|install GIVEN --keep|given|earlier"
    "earlier|install GIVEN --keep,restore|earlier|none"
    "earlier|install GIVEN --keep,forget|given|none"
    "none|install GIVEN --keep|given|none"
    "none|install GIVEN --keep,restore|none|none"
    "earlier|install GIVEN|given|none"
    "none|install READ_ONLY,remove|none|none"
    "earlier|install READ_ONLY --keep,restore|earlier|none")
set(failures "")
foreach(entry IN LISTS cases)
    string(REPLACE "|" ";" fields "${entry}")
    list(GET fields 0 before)
    list(GET fields 1 commands)
    list(GET fields 2 dll_after)
    list(GET fields 3 kept_after)
    file(REMOVE_RECURSE ${folder})
    file(MAKE_DIRECTORY ${folder})
    file(GLOB runtime ${STAGING}/tavik-vendor-dll.exe ${STAGING}/rr3036-host.exe ${STAGING}/lib*.dll)
    file(COPY ${runtime} DESTINATION ${folder})
    if(before STREQUAL "earlier")
        file(COPY_FILE ${earlier} ${folder}/RR3036.dll)
    endif()
    string(REPLACE "," ";" commands "${commands}")
    foreach(command IN LISTS commands)
        string(REPLACE " " ";" arguments "${command}")
        list(TRANSFORM arguments REPLACE "^GIVEN$" "${given}")
        list(TRANSFORM arguments REPLACE "^READ_ONLY$" "${read_only}")
        # Into no pipe: a Wine server that it starts would hold it open.
        execute_process(COMMAND ${WINE_RUN} ${folder}/tavik-vendor-dll.exe ${arguments}
                        RESULT_VARIABLE status OUTPUT_FILE ${WORK}/output ERROR_FILE ${WORK}/output)
        if(NOT status EQUAL 0)
            file(READ ${WORK}/output output)
            string(APPEND failures "${entry}: ${command} ended with ${status}: ${output}\n")
        endif()
    endforeach()
    which(${folder}/RR3036.dll dll)
    which(${folder}/${kept} kept_copy)
    if(NOT dll STREQUAL dll_after OR NOT kept_copy STREQUAL kept_after)
        string(APPEND failures "${entry}: RR3036.dll is ${dll}, ${kept} ${kept_copy}\n")
    endif()
endforeach()
if(failures)
    message(FATAL_ERROR "${failures}")
endif()

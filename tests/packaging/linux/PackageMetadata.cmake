# What a desktop and a software centre read of the package: every desktop
# entry and every AppStream file pass their validators, and each AppStream
# file is named by its id, launches a desktop entry of the package and gives
# the package's upstream version as its release.
# Usage: cmake -DUNPACKED=<its files, dpkg-deb -x> -DVERSION=<2.1>
#              -DAPPSTREAMCLI=<appstreamcli> -DDESKTOP_FILE_VALIDATE=<desktop-file-validate>
#              -P PackageMetadata.cmake
set(problems "")
function(problem text)
    set(problems "${problems}\n  ${text}" PARENT_SCOPE)
endfunction()

file(GLOB entries ${UNPACKED}/usr/share/applications/*.desktop)
file(GLOB metainfos ${UNPACKED}/usr/share/metainfo/*)
if(NOT entries OR NOT metainfos)
    problem("no desktop entry (${entries}) or no AppStream file (${metainfos})")
endif()

foreach(entry IN LISTS entries)
    execute_process(COMMAND ${DESKTOP_FILE_VALIDATE} ${entry}
                    RESULT_VARIABLE result OUTPUT_VARIABLE said ERROR_VARIABLE said)
    if(NOT result EQUAL 0 OR said)
        problem("desktop-file-validate ${entry} (status ${result}):\n${said}")
    endif()
endforeach()

foreach(metainfo IN LISTS metainfos)
    # --no-net: the check must not depend on the network.
    execute_process(COMMAND ${APPSTREAMCLI} validate --no-net --pedantic ${metainfo}
                    RESULT_VARIABLE result OUTPUT_VARIABLE said ERROR_VARIABLE said)
    if(NOT result EQUAL 0)
        problem("appstreamcli validate ${metainfo} (status ${result}):\n${said}")
    endif()
    file(READ ${metainfo} xml)
    string(REGEX MATCH "<id>([^<]+)</id>" _ "${xml}")
    get_filename_component(name ${metainfo} NAME)
    if(NOT name STREQUAL "${CMAKE_MATCH_1}.metainfo.xml")
        problem("${name} is not named by its id '${CMAKE_MATCH_1}'")
    endif()
    string(REGEX MATCH "<launchable type=\"desktop-id\">([^<]+)</launchable>" _ "${xml}")
    if(NOT CMAKE_MATCH_1 OR NOT EXISTS ${UNPACKED}/usr/share/applications/${CMAKE_MATCH_1})
        problem("${name} launches '${CMAKE_MATCH_1}', no desktop entry of the package")
    endif()
    # Releases are listed newest first.
    string(REGEX MATCH "<release version=\"([^\"]*)\"" _ "${xml}")
    if(NOT CMAKE_MATCH_1 STREQUAL VERSION)
        problem("${name}'s newest release is '${CMAKE_MATCH_1}', not the package's ${VERSION}")
    endif()
endforeach()

if(problems)
    message(FATAL_ERROR "${UNPACKED}:${problems}")
endif()

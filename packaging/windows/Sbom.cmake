# The station folder's bill of materials, CycloneDX 1.5 JSON: our programs with
# the version and the commit, Qt with the libraries the kit bundles, the MinGW
# runtime, each with its licence and the files it is found in. The install
# writes it into the folder (so the ZIP and the MSI carry it) and beside the
# packages. What the kit bundles is read from the kit: Qt's own record of its
# features (a library is bundled where Qt uses it and not the system's), and
# its version from the kit's headers or, where they have none, the string the
# library's code carries in Qt's DLL.
set(TAVIK_SBOM_NAME tavik-tester.cdx.json)
set(TAVIK_SBOM_BESIDE_PACKAGES ${CMAKE_BINARY_DIR}/tavik-tester-${PROJECT_VERSION}-win64.cdx.json)

# tavik_sbom_bundled(NAME MODULE FEATURE LICENCE [HEADER file PATTERN regex | DLL regex]):
# adds the library NAME when Qt's MODULE uses it (by FEATURE, or always when
# FEATURE is "") and not the system's; its version is what PATTERN matches in
# the kit's HEADER (joined by dots when it matches several lines), or what
# the regex matches among the strings of MODULE's DLL.
set(TAVIK_SBOM_BUNDLED "")
function(tavik_sbom_bundled name module feature licence)
    cmake_parse_arguments(PARSE_ARGV 4 arg "" "HEADER;PATTERN;DLL" "")
    string(TOLOWER "${name}" system_name)
    string(REGEX REPLACE "^lib|-" "" system_name "${system_name}")
    get_target_property(enabled Qt6::${module} QT_ENABLED_PRIVATE_FEATURES)
    get_target_property(disabled Qt6::${module} QT_DISABLED_PRIVATE_FEATURES)
    if(NOT "system_${system_name}" IN_LIST disabled OR (feature AND NOT feature IN_LIST enabled))
        return()  # the system's library, or none
    endif()
    set(version "")
    if(arg_HEADER AND EXISTS ${qt_kit}/include/${arg_HEADER})
        file(STRINGS ${qt_kit}/include/${arg_HEADER} lines REGEX "${arg_PATTERN}")
        foreach(line IN LISTS lines)
            string(REGEX MATCH "${arg_PATTERN}" found "${line}")
            list(APPEND version ${CMAKE_MATCH_${CMAKE_MATCH_COUNT}})
        endforeach()
        list(JOIN version . version)
    elseif(arg_DLL)
        get_target_property(dll Qt6::${module} IMPORTED_LOCATION_RELEASE)
        file(STRINGS ${dll} lines REGEX "${arg_DLL}")
        if(lines MATCHES "${arg_DLL}")
            set(version ${CMAKE_MATCH_1})
        endif()
    endif()
    set(TAVIK_SBOM_BUNDLED ${TAVIK_SBOM_BUNDLED} "${name}|${version}|${licence}" PARENT_SCOPE)
endfunction()
get_filename_component(qt_kit "${Qt6_DIR}/../../.." ABSOLUTE)
tavik_sbom_bundled(zlib Core "" Zlib
                   HEADER QtZlib/zlib.h PATTERN "#define ZLIB_VERSION \"([0-9.]+)")
tavik_sbom_bundled(PCRE2 Core pcre2 BSD-3-Clause
                   DLL "^([0-9]+[.][0-9]+) [0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]$")
tavik_sbom_bundled(double-conversion Core doubleconversion BSD-3-Clause)
tavik_sbom_bundled(libpng Gui png libpng-2.0
                   HEADER QtPng/png.h PATTERN "#define PNG_LIBPNG_VER_STRING \"([0-9.]+)\"")
tavik_sbom_bundled(FreeType Gui freetype FTL
                   HEADER QtFreetype/freetype/freetype.h
                   PATTERN "#define FREETYPE_(MAJOR|MINOR|PATCH) +([0-9]+)")
tavik_sbom_bundled(HarfBuzz Gui harfbuzz MIT)

# GCC's version: Debian's MinGW compilers give only the major ("12-posix", and
# 12.0.0 in their macros); where dpkg knows the runtime's file, its package's
# version is the release's.
set(gcc_version ${CMAKE_CXX_COMPILER_VERSION})
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++-6.dll
                OUTPUT_VARIABLE gcc_runtime OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND dpkg-query -S ${gcc_runtime} OUTPUT_VARIABLE owner
                RESULT_VARIABLE status ERROR_QUIET)
if(status EQUAL 0 AND owner MATCHES "^([^:,]+):")
    execute_process(COMMAND dpkg-query -W -f=\${Version} ${CMAKE_MATCH_1}
                    OUTPUT_VARIABLE package_version ERROR_QUIET)
    string(REGEX REPLACE "-.*" "" gcc_version "${package_version}")
endif()

# The MinGW-w64 version, from its header beside the compiler's.
set(mingw_version "")
foreach(dir IN LISTS CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES)
    if(EXISTS ${dir}/_mingw_mac.h)
        file(STRINGS ${dir}/_mingw_mac.h lines REGEX "#define __MINGW64_VERSION_(MAJOR|MINOR|BUGFIX) ")
        foreach(line IN LISTS lines)
            string(REGEX MATCH "([0-9]+)$" found "${line}")
            list(APPEND mingw_version ${found})
        endforeach()
        list(JOIN mingw_version . mingw_version)
        break()
    endif()
endforeach()

include(${PROJECT_SOURCE_DIR}/cmake/BillOfMaterials.cmake)
tavik_bill_of_materials(${CMAKE_CURRENT_LIST_DIR}/WriteSbom.cmake "${TAVIK_PRODUCT_NAME}" "${TAVIK_PUBLISHER}" "
    set(TAVIK_SBOM_FOLDER \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
    set(TAVIK_SBOM_FILE \"\${TAVIK_SBOM_FOLDER}/${TAVIK_SBOM_NAME}\")
    set(TAVIK_SBOM_COPY [[${TAVIK_SBOM_BESIDE_PACKAGES}]])
    set(TAVIK_SBOM_OURS [[$<TARGET_FILE_NAME:tavik-tester>]] [[$<TARGET_FILE_NAME:tavik-vendor-dll>]]
                        [[$<TARGET_FILE_NAME:tavik-reader-check>]] rr3036-host.exe)
    set(TAVIK_SBOM_MSI_ONLY [[$<TARGET_FILE_NAME:vendor-dll-check>]])
    set(TAVIK_SBOM_QT_VERSION ${Qt6_VERSION})
    set(TAVIK_SBOM_BUNDLED [[${TAVIK_SBOM_BUNDLED}]])
    set(TAVIK_SBOM_GCC_VERSION ${gcc_version})
    set(TAVIK_SBOM_MINGW_VERSION [[${mingw_version}]])
")

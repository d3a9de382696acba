# Install step: writes the bill of materials of the folder just installed
# (Sbom.cmake sets what it takes, TAVIK_SBOM_*). Every program and DLL in the
# folder is named as an occurrence of its component; a file of none stops the
# install, so the list cannot fall behind the folder.
cmake_policy(VERSION 3.25)  # an install script's own, for its scope alone
set(gcc_runtime libstdc++-6.dll libgcc_s_seh-1.dll)
set(pthreads_runtime libwinpthread-1.dll)

include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/BillOfMaterialsJson.cmake)

file(GLOB_RECURSE binaries RELATIVE ${TAVIK_SBOM_FOLDER}
     ${TAVIK_SBOM_FOLDER}/*.exe ${TAVIK_SBOM_FOLDER}/*.dll)
list(FILTER binaries EXCLUDE REGEX "^[Rr][Rr]3036[.][Dd][Ll][Ll]$")  # the vendor's, if there
set(qt_files "")
set(gcc_files "")
set(pthreads_files "")
set(our_files "")
foreach(file IN LISTS binaries)
    get_filename_component(name ${file} NAME)
    if(file IN_LIST TAVIK_SBOM_OURS)
        list(APPEND our_files ${file})
    elseif(name MATCHES "^Qt6" OR file MATCHES "^(platforms|styles|imageformats)/")
        list(APPEND qt_files ${file})
    elseif(name IN_LIST gcc_runtime)
        list(APPEND gcc_files ${file})
    elseif(name IN_LIST pthreads_runtime)
        list(APPEND pthreads_files ${file})
    else()
        message(FATAL_ERROR "${TAVIK_SBOM_FOLDER}/${file} belongs to no component of the "
                            "bill of materials (packaging/windows/WriteSbom.cmake)")
    endif()
endforeach()

set(components "[]")
foreach(program IN LISTS TAVIK_SBOM_OURS TAVIK_SBOM_MSI_ONLY)
    string(REGEX REPLACE "[.](exe|dll)$" "" name ${program})
    our_component(json application ${name})
    if(program IN_LIST TAVIK_SBOM_MSI_ONLY)
        string(JSON json SET "${json}" type "\"library\"")
        string(JSON json SET "${json}" description
               "\"the MSI's check of the vendor's DLL, in its Binary table; not in the folder\"")
    else()
        found_in(json "${json}" ${program})
    endif()
    append(components "${json}")
endforeach()

component(qt framework qtbase ${TAVIK_SBOM_QT_VERSION}
          "LGPL-3.0-only OR GPL-2.0-only OR GPL-3.0-only")
string(JSON qt SET "${qt}" group "\"Qt\"")
found_in(qt "${qt}" ${qt_files})
set(bundled "[]")
foreach(entry IN LISTS TAVIK_SBOM_BUNDLED)
    string(REPLACE "|" ";" entry "${entry}")
    list(GET entry 0 name)
    list(GET entry 1 version)
    list(GET entry 2 licence)
    component(json library ${name} "${version}" ${licence})
    string(JSON json SET "${json}" description "\"bundled into Qt's DLLs\"")
    append(bundled "${json}")
endforeach()
string(JSON qt SET "${qt}" components "${bundled}")
append(components "${qt}")

component(json library "GCC runtime (libstdc++, libgcc)" ${TAVIK_SBOM_GCC_VERSION}
          "GPL-3.0-or-later WITH GCC-exception-3.1")
found_in(json "${json}" ${gcc_files})
string(JSON json SET "${json}" description
       "\"MinGW-w64 GCC's runtime; also linked into rr3036-host.exe, tavik-reader-check.exe and the MSI's check\"")
append(components "${json}")
component(json library "MinGW-w64 winpthreads" "${TAVIK_SBOM_MINGW_VERSION}" "MIT AND BSD-3-Clause")
found_in(json "${json}" ${pthreads_files})
append(components "${json}")

write_bom(${TAVIK_SBOM_FILE} win64 "${components}")
# Beside the packages by a rename: installs that run at once (the ZIP's, the
# MSI's) never leave a half-written copy there.
string(RANDOM LENGTH 12 unique)
file(COPY_FILE ${TAVIK_SBOM_FILE} ${TAVIK_SBOM_COPY}.${unique})
file(RENAME ${TAVIK_SBOM_COPY}.${unique} ${TAVIK_SBOM_COPY})

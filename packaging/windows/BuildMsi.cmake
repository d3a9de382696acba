cmake_minimum_required(VERSION 3.25)
# Installs the build into a fresh staging folder, as the ZIP's is, and makes
# the MSI of it: wixl-heat lists the folder's files, the .wxs adds what the
# package does with them. Only the files that the .wxs refers to by name are
# left out of the list.
# wixl finds files only by paths relative to where it runs: it runs beside the
# staging folder.
# The DLL of the check that runs before anything else (CHECK_DLL) goes into the
# package alone, not into the folder.
# Usage: cmake -DBUILD_DIR=<build> -DSTAGING=<folder> -DWXS=<.wxs> -DMSI=<.msi>
#              -DCHECK_DLL=<dll> -DVERSION=<version> -DWIXL=<wixl> -DWIXL_HEAT=<wixl-heat>
#              -P BuildMsi.cmake
set(named_in_wxs tavik-tester.exe tavik-vendor-dll.exe)
include(${BUILD_DIR}/tavik-release-steps.cmake)

file(REMOVE_RECURSE ${STAGING})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${STAGING}
                OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
foreach(name IN LISTS named_in_wxs)
    if(NOT EXISTS ${STAGING}/${name})
        message(FATAL_ERROR "the install put no ${name} into ${STAGING}")
    endif()
endforeach()

file(GLOB_RECURSE files RELATIVE ${STAGING} ${STAGING}/*)
list(REMOVE_ITEM files ${named_in_wxs})
list(TRANSFORM files PREPEND ./)
list(JOIN files "\n" listing)
set(work ${STAGING}-wxs)
file(REMOVE_RECURSE ${work})
file(WRITE ${work}/files.txt "${listing}\n")
# Listed relative to the staging folder, which may be anywhere.
execute_process(COMMAND ${WIXL_HEAT} --prefix ./ --directory-ref INSTALLDIR
                        --component-group InstalledFiles --var var.Staging --win64
                INPUT_FILE ${work}/files.txt OUTPUT_FILE ${work}/files.wxs
                WORKING_DIRECTORY ${STAGING} COMMAND_ERROR_IS_FATAL ANY)
tavik_settle_heat(${work}/files.wxs)
file(COPY_FILE ${CHECK_DLL} ${work}/vendor-dll-check.dll)
tavik_sign_files(${work}/vendor-dll-check.dll)
get_filename_component(staging_name ${STAGING} NAME)
get_filename_component(work_name ${work} NAME)
get_filename_component(beside ${STAGING} DIRECTORY)
# One ProductCode for each version, the same in every build of it.
include(${CMAKE_CURRENT_LIST_DIR}/Product.cmake)
string(UUID product_code NAMESPACE ${TAVIK_UPGRADE_CODE} NAME ${VERSION} TYPE SHA1 UPPER)
file(REMOVE ${MSI})
execute_process(COMMAND ${WIXL} --arch x64 -D Staging=${staging_name} -D Work=${work_name}
                        -D Win64=yes -D Version=${VERSION} -D ProductCode=${product_code}
                        -o ${MSI} ${WXS} ${work}/files.wxs
                WORKING_DIRECTORY ${beside} COMMAND_ERROR_IS_FATAL ANY)
tavik_settle_msi(${MSI})
tavik_sign_files(${MSI})

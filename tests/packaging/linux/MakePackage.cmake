# Makes the package with cpack into the build tree and unpacks it with dpkg-deb
# into a scratch folder, as a user may, without installing it.
# Usage: cmake -DCPACK=<cpack> -DBUILD_DIR=<build tree> -DPACKAGE_DIR=<folder>
#              -DDEB=<the .deb it must make> -DUNPACKED=<folder> -P MakePackage.cmake
file(REMOVE_RECURSE ${PACKAGE_DIR})
execute_process(COMMAND ${CPACK} -G DEB -B ${PACKAGE_DIR}
                WORKING_DIRECTORY ${BUILD_DIR} COMMAND_ERROR_IS_FATAL ANY)
if(NOT EXISTS ${DEB})
    file(GLOB made ${PACKAGE_DIR}/*.deb)
    message(FATAL_ERROR "cpack made no ${DEB}, but: ${made}")
endif()
execute_process(COMMAND dpkg-deb --extract ${DEB} ${UNPACKED} COMMAND_ERROR_IS_FATAL ANY)

cmake_minimum_required(VERSION 3.25)
# Installs the build into a fresh folder, so that nothing from an earlier
# install hides a file the install no longer puts there.
# Usage: cmake -DBUILD_DIR=<build tree> -DFOLDER=<folder> -P InstallFolder.cmake
file(REMOVE_RECURSE ${FOLDER})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${FOLDER}
                COMMAND_ERROR_IS_FATAL ANY)

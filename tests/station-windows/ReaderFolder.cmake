cmake_minimum_required(VERSION 3.25)
# The installed folder with the reader host and our RR3036.dll built for
# x86_64 in place of the 32-bit ones, which cannot run under this machine's
# Wine (or without them, where no 32-bit build was made): everything else is
# the folder a factory gets.
# Usage: cmake -DFOLDER=<installed> -DCOPY=<new folder> -DHOST=<exe> -DDLL=<dll>
#              -P ReaderFolder.cmake
file(REMOVE_RECURSE ${COPY})
file(COPY ${FOLDER}/ DESTINATION ${COPY})
file(COPY_FILE ${HOST} ${COPY}/rr3036-host.exe)
file(COPY_FILE ${DLL} ${COPY}/RR3036.dll)

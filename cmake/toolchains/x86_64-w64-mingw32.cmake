# 64-bit Windows with Debian's MinGW-w64 cross compilers (POSIX threads, as the Qt kit is built).
# On a Windows machine the build is native: the compiler is the MinGW of the Qt
# kit's environment, and this file sets nothing.
if(CMAKE_HOST_WIN32)
    return()
endif()
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
# Packages built for this target elsewhere (Qt) are named by CMAKE_PREFIX_PATH;
# normalised, so that the paths their config files compute lie under them.
foreach(prefix IN LISTS CMAKE_PREFIX_PATH)
    get_filename_component(prefix "${prefix}" ABSOLUTE)
    list(APPEND CMAKE_FIND_ROOT_PATH "${prefix}")
endforeach()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# GoogleTest for Windows test programs cross-built here: Debian's sources
# compiled with the cross compiler, as the targets GTest::gtest, GTest::gtest_main,
# GTest::gmock and GTest::gmock_main that find_package(GTest) gives natively.
# Built on Windows itself, the tests take GoogleTest from find_package(GTest).
if(NOT CMAKE_CROSSCOMPILING)
    return()
endif()

set(TAVIK_GOOGLETEST_SOURCE_DIR /usr/src/googletest CACHE PATH
    "GoogleTest sources (Debian's googletest package)")
if(NOT EXISTS ${TAVIK_GOOGLETEST_SOURCE_DIR}/CMakeLists.txt)
    message(FATAL_ERROR "No GoogleTest sources in ${TAVIK_GOOGLETEST_SOURCE_DIR}: "
                        "install Debian's googletest package or set TAVIK_GOOGLETEST_SOURCE_DIR.")
endif()

set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${TAVIK_GOOGLETEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest
    EXCLUDE_FROM_ALL SYSTEM)

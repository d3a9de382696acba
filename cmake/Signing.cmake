# Signing with the factory's own certificate (Authenticode): when one is given,
# the install signs every program and DLL it puts into the station's folder,
# and the MSI is signed with its custom action's DLL inside. A certificate is
# given by these cache variables or by environment variables of the same names
# at install and package time, which win:
#   TAVIK_SIGN_PKCS12, or TAVIK_SIGN_CERT and TAVIK_SIGN_KEY (PEM), and
#   TAVIK_SIGN_TIMESTAMP_URL, a time-stamp server, left empty without network.
# The password only ever in the environment (TAVIK_SIGN_PASSWORD): the cache is
# a file of the build tree.
set(TAVIK_SIGN_PKCS12 "" CACHE FILEPATH "PKCS#12 file to sign the Windows programs and the MSI with")
set(TAVIK_SIGN_CERT "" CACHE FILEPATH "PEM certificate (with its chain) to sign with, beside TAVIK_SIGN_KEY")
set(TAVIK_SIGN_KEY "" CACHE FILEPATH "PEM key of TAVIK_SIGN_CERT")
set(TAVIK_SIGN_TIMESTAMP_URL "" CACHE STRING "RFC 3161 time-stamp server for the signatures (none: no time stamp)")
if(DEFINED CACHE{TAVIK_SIGN_PASSWORD})
    unset(TAVIK_SIGN_PASSWORD CACHE)
    message(FATAL_ERROR "TAVIK_SIGN_PASSWORD belongs in the environment of the build, not in "
                        "its cache, which is a file of the build tree: configure without it.")
endif()

set(TAVIK_SIGN_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/sign-windows-files)
set(TAVIK_SIGN_DESCRIPTION "${TAVIK_PRODUCT_NAME}")
set(TAVIK_MSI_SETTLE ${PROJECT_SOURCE_DIR}/packaging/windows/msi-settle)
# Read by the install code and by BuildMsi.cmake.
set(TAVIK_RELEASE_STEPS ${CMAKE_BINARY_DIR}/tavik-release-steps.cmake)
configure_file(${CMAKE_CURRENT_LIST_DIR}/ReleaseSteps.cmake.in ${TAVIK_RELEASE_STEPS} @ONLY)

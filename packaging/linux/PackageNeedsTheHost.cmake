# Read by cpack before it makes the package: the package serves a vendor's DLL
# only with the 32-bit reader host, which the win32-host preset builds.
if(NOT EXISTS "${CPACK_TAVIK_READER_HOST}")
    message(FATAL_ERROR "${CPACK_TAVIK_READER_HOST} is not built: build the win32-host "
                        "preset, then make the package again.")
endif()

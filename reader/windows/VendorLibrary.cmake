# The vendor's RR3036.dll as the target rr3036: an import library supplied by
# the user, the DLL beside the station at run time.
if(NOT CMAKE_SIZEOF_VOID_P EQUAL 4)
    message(FATAL_ERROR "The vendor's RR3036.dll is 32-bit: configure a 32-bit (Win32) build.")
endif()

set(RR3036_IMPORT_LIBRARY "" CACHE FILEPATH "Import library (.lib) of the vendor's RR3036.dll")
set(RR3036_DLL "" CACHE FILEPATH "The vendor's RR3036.dll, copied beside the station")
if(NOT RR3036_IMPORT_LIBRARY)
    message(FATAL_ERROR "Set RR3036_IMPORT_LIBRARY to the import library of RR3036.dll, "
                        "for example -DRR3036_IMPORT_LIBRARY=C:/vendor/RR3036.lib")
endif()

add_library(rr3036 SHARED IMPORTED GLOBAL)
set_target_properties(rr3036 PROPERTIES
    IMPORTED_IMPLIB "${RR3036_IMPORT_LIBRARY}"
    INTERFACE_LINK_LIBRARIES rr3036_headers)
if(RR3036_DLL)
    set_target_properties(rr3036 PROPERTIES IMPORTED_LOCATION "${RR3036_DLL}")
endif()

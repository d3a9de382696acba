# The station on Windows: a GUI program with the icon and its version as
# resources. Its folder and the packages are packaging/windows's.
set_target_properties(tavik-tester PROPERTIES WIN32_EXECUTABLE ON)
target_sources(tavik-tester PRIVATE ${CMAKE_CURRENT_LIST_DIR}/tavik-tester.rc)
target_include_directories(tavik-tester PRIVATE
    $<$<COMPILE_LANGUAGE:RC>:${TAVIK_ARTWORK_DIR}/icons>)
include(${PROJECT_SOURCE_DIR}/packaging/windows/Product.cmake)
tavik_version_resource(tavik-tester "Tavik Tester: the sock's four RFID tags")

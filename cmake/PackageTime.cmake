# Read by cpack (CPACK_PROJECT_CONFIG_FILE): the packages' times are the
# commit's, through the SOURCE_DATE_EPOCH that cpack honours; then the
# project's other cpack-time checks (CPACK_TAVIK_PROJECT_CONFIG_FILES).
set(ENV{SOURCE_DATE_EPOCH} ${CPACK_TAVIK_SOURCE_DATE_EPOCH})
foreach(file IN LISTS CPACK_TAVIK_PROJECT_CONFIG_FILES)
    include(${file})
endforeach()

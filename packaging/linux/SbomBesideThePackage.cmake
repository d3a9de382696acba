# Run by cpack once the package is made (CPACK_POST_BUILD_SCRIPTS): the
# bill of materials inside it also beside it, where cpack puts the package,
# named after it.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    get_filename_component(name ${package} NAME)
    string(REGEX REPLACE "[.]deb$" ".cdx.json" name ${name})
    set(inside ${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/${CPACK_TAVIK_SBOM_FILE})
    if(NOT EXISTS ${inside})
        message(FATAL_ERROR "${package} has no bill of materials (${CPACK_TAVIK_SBOM_FILE})")
    endif()
    file(COPY_FILE ${inside} ${CPACK_PACKAGE_DIRECTORY}/${name})
endforeach()

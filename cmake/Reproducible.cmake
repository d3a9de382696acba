# Two builds of one commit, in any folders at any times, give the same bytes.
#
# TAVIK_SOURCE_DATE_EPOCH: the time that whatever records a time writes (the
# packages' file times, the manual pages' and the MSI's dates): the
# SOURCE_DATE_EPOCH of the environment, else the commit's time.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(TAVIK_SOURCE_DATE_EPOCH $ENV{SOURCE_DATE_EPOCH})
else()
    execute_process(COMMAND git -C ${PROJECT_SOURCE_DIR} log -1 --format=%ct
                    OUTPUT_VARIABLE TAVIK_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
                    ERROR_QUIET)
    # A new commit configures again, for its time and its hash.
    execute_process(COMMAND git -C ${PROJECT_SOURCE_DIR} rev-parse --absolute-git-dir
                    OUTPUT_VARIABLE git_dir OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(EXISTS "${git_dir}/logs/HEAD")
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${git_dir}/logs/HEAD)
    endif()
endif()
if(NOT TAVIK_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
    message(FATAL_ERROR "No time to build with: not a git checkout, and SOURCE_DATE_EPOCH "
                        "is not set. Set it to the release's time, in seconds since 1970.")
endif()
set(CPACK_TAVIK_SOURCE_DATE_EPOCH ${TAVIK_SOURCE_DATE_EPOCH})
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/PackageTime.cmake)

# The commit, for the bill of materials; "unknown" outside a checkout.
execute_process(COMMAND git -C ${PROJECT_SOURCE_DIR} rev-parse HEAD
                OUTPUT_VARIABLE TAVIK_SOURCE_COMMIT OUTPUT_STRIP_TRAILING_WHITESPACE
                ERROR_QUIET)
if(NOT TAVIK_SOURCE_COMMIT)
    set(TAVIK_SOURCE_COMMIT unknown)
endif()

# Folders made by the install (and so in the packages) do not follow the umask.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# No folder of the build machine in the binaries (__FILE__, debug information):
# sources and generated files are named relative to their tree.
set(TAVIK_PREFIX_MAPS -ffile-prefix-map=${PROJECT_SOURCE_DIR}/= -ffile-prefix-map=${CMAKE_BINARY_DIR}/=)
add_compile_options("$<$<COMPILE_LANGUAGE:C,CXX>:${TAVIK_PREFIX_MAPS}>")
# No link time in the PE header: it stays 0.
if(MINGW)
    add_link_options(-Wl,--no-insert-timestamp)
endif()

# The reader library is the station's own: it lies in lib/tavik-tester beside
# the programs' bin, in the build tree and in the install tree alike, so that
# an unpacked package runs from any folder. RUNPATH, not RPATH, so that
# LD_LIBRARY_PATH can put another reader library in its place.
set(TAVIK_PRIVATE_LIBDIR lib/tavik-tester)

function(tavik_find_private_library target)
    set_target_properties(${target} PROPERTIES
        BUILD_WITH_INSTALL_RPATH ON
        INSTALL_RPATH "$ORIGIN/../${TAVIK_PRIVATE_LIBDIR}")
    target_link_options(${target} PRIVATE LINKER:--enable-new-dtags)
endfunction()

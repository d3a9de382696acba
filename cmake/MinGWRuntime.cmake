# tavik_mingw_runtime_dirs(VAR): the folders of the MinGW compiler's runtime
# DLLs, which its C++ programs load, into VAR (empty for other compilers).
function(tavik_mingw_runtime_dirs var)
    set(dirs "")
    if(MINGW)
        foreach(runtime_dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
            execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${runtime_dll}
                            OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE)
            if(IS_ABSOLUTE "${found}" AND EXISTS "${found}")
                get_filename_component(found_dir ${found} DIRECTORY)
                get_filename_component(found_dir ${found_dir} ABSOLUTE)
                list(APPEND dirs ${found_dir})
            endif()
        endforeach()
        list(REMOVE_DUPLICATES dirs)
    endif()
    set(${var} ${dirs} PARENT_SCOPE)
endfunction()

# tavik_fuzzer(target SOURCES files... LIBRARIES libraries... RUNS n
#              [DICTIONARY file] [SEEDS files-or-globs...] [SEED_FOLDERS folders...])
#
# A libFuzzer program and its test, where the compiler is clang (the asan
# preset): RUNS inputs from the fixed seed 1, so that each run tries the same
# inputs. It starts from the SEEDS that exist when the test runs (files of
# other builds may be absent) and every file in SEED_FOLDERS; what it finds is
# kept in a folder of the build, emptied before each run. A finding stops the
# run with the input that made it, in the test's output and the folder. The
# DICTIONARY (libFuzzer's format) holds the words the parser looks for, which
# random bytes would take far more runs to hit.
function(tavik_fuzzer target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "RUNS;DICTIONARY" "SOURCES;LIBRARIES;SEEDS;SEED_FOLDERS")
    if(arg_UNPARSED_ARGUMENTS OR NOT arg_RUNS)
        message(FATAL_ERROR "tavik_fuzzer: what is ${arg_UNPARSED_ARGUMENTS}?")
    endif()
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        return()
    endif()
    add_executable(${target} ${arg_SOURCES})
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer)
    target_link_options(${target} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(${target} PRIVATE ${arg_LIBRARIES})
    string(REGEX REPLACE "_fuzzer$" "" name ${target})
    tavik_test(NAME ${name}_fuzz
        COMMAND ${CMAKE_COMMAND} -D FUZZER=$<TARGET_FILE:${target}> -D RUNS=${arg_RUNS}
                -D CORPUS=${CMAKE_CURRENT_BINARY_DIR}/${target}-corpus
                -D DICTIONARY=${arg_DICTIONARY} "-D SEEDS=${arg_SEEDS}" "-D SEED_FOLDERS=${arg_SEED_FOLDERS}"
                -P ${PROJECT_SOURCE_DIR}/cmake/RunFuzzer.cmake
        PROPERTIES LABELS fuzz)
endfunction()

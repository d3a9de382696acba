# cmake -D FUZZER=program -D RUNS=n -D CORPUS=folder [-D DICTIONARY=file]
#       [-D SEEDS=files-or-globs] [-D SEED_FOLDERS=folders] -P RunFuzzer.cmake
# A libFuzzer program's run in a test (Fuzzers.cmake): the seeds that exist
# copied into CORPUS/seeds, its finds into CORPUS/found, both made afresh.
file(REMOVE_RECURSE ${CORPUS})
file(MAKE_DIRECTORY ${CORPUS}/found ${CORPUS}/seeds)
set(seeds "")
foreach(pattern IN LISTS SEEDS)
    file(GLOB matched ${pattern})
    list(APPEND seeds ${matched})
endforeach()
foreach(folder IN LISTS SEED_FOLDERS)
    file(GLOB matched ${folder}/*)
    list(APPEND seeds ${matched})
endforeach()
foreach(seed IN LISTS seeds)
    # Seeds of the same name from other builds side by side.
    string(MAKE_C_IDENTIFIER "${seed}" name)
    file(COPY_FILE ${seed} ${CORPUS}/seeds/${name})
endforeach()
list(LENGTH seeds count)
message(STATUS "${count} seeds: ${seeds}")
set(dictionary "")
if(DICTIONARY)
    set(dictionary -dict=${DICTIONARY})
endif()
execute_process(COMMAND ${FUZZER} -runs=${RUNS} -seed=1 ${dictionary} -artifact_prefix=${CORPUS}/
                        ${CORPUS}/found ${CORPUS}/seeds
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${FUZZER} found a fault (exit status ${status}); the input is in ${CORPUS}")
endif()

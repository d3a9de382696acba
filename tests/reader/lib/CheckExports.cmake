# Fails unless LIBRARY (librr3036) exports exactly the reader library's five
# functions and its diagnostics.
execute_process(COMMAND ${NM} -D --defined-only ${LIBRARY}
                OUTPUT_VARIABLE symbols RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "${NM} could not read ${LIBRARY}")
endif()
string(REGEX MATCHALL "[0-9a-fA-F]+ [TDBRVW] [^\n]+" exported "${symbols}")
set(names "")
foreach(entry IN LISTS exported)
    string(REGEX REPLACE "^[0-9a-fA-F]+ [A-Z] " "" name "${entry}")
    list(APPEND names "${name}")
endforeach()
list(SORT names)
set(expected AutoOpenComPort CloseSpecComPort GetReaderInformation Inventory OpenRf
    rr3036_port_tried)
if(NOT names STREQUAL expected)
    message(FATAL_ERROR "exported: ${names}\nexpected: ${expected}")
endif()

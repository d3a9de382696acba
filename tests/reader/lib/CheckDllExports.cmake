# Checks our 32-bit RR3036.dll as the station's host loads the vendor's: a PE32
# i386 DLL exporting exactly the five functions by their plain names, each
# removing its own arguments (the 32-bit standard convention: `ret $N`).
#   cmake -DDLL=RR3036.dll -DOBJDUMP=i686-w64-mingw32-objdump -P CheckDllExports.cmake

# Each function and the bytes of its arguments: 4 for each pointer and int32_t.
set(expected_exports
    AutoOpenComPort=12
    CloseSpecComPort=4
    GetReaderInformation=24
    Inventory=24
    OpenRf=8)

if(NOT EXISTS "${DLL}")
    message(FATAL_ERROR "${DLL} does not exist: build the win32-host preset first.")
endif()
execute_process(COMMAND ${OBJDUMP} -p "${DLL}" OUTPUT_VARIABLE headers RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "${OBJDUMP} -p ${DLL} failed")
endif()

set(faults "")
if(NOT headers MATCHES "file format pei-i386")
    string(APPEND faults "\n  not a PE file for i386")
endif()
if(NOT headers MATCHES "Magic[ \t]+010b[ \t]+\\(PE32\\)")
    string(APPEND faults "\n  not PE32 (32-bit)")
endif()

# Exports by name: "[Ordinal/Name Pointer] Table" lines "[   i] Name", where i
# indexes the address table's "[   i] +base[ n] RVA Export RVA" lines.
string(REGEX MATCH "\\[Ordinal/Name Pointer\\] Table\n([^\n]+\n)*" name_table "${headers}")
string(REGEX MATCHALL "\\[ *[0-9]+\\] [^\n]+" name_lines "${name_table}")
string(REGEX MATCH "ImageBase[ \t]+([0-9a-fA-F]+)" ignored "${headers}")
math(EXPR image_base "0x${CMAKE_MATCH_1}")
set(names "")
foreach(line IN LISTS name_lines)
    string(REGEX MATCH "^\\[ *([0-9]+)\\] (.+)$" ignored "${line}")
    set(index ${CMAKE_MATCH_1})
    set(name ${CMAKE_MATCH_2})
    list(APPEND names "${name}")
    string(REGEX MATCH "\\[ *${index}\\] \\+base\\[ *[0-9]+\\] +([0-9a-fA-F]+) Export RVA"
           ignored "${headers}")
    set(rva_of_${name} ${CMAKE_MATCH_1})
endforeach()

set(expected_names "")
foreach(entry IN LISTS expected_exports)
    string(REPLACE "=" ";" entry "${entry}")
    list(GET entry 0 name)
    list(GET entry 1 argument_bytes)
    list(APPEND expected_names ${name})
    if(NOT DEFINED rva_of_${name})
        continue()
    endif()
    # The first return of the function's code must pop its arguments.
    math(EXPR start "${image_base} + 0x${rva_of_${name}}" OUTPUT_FORMAT HEXADECIMAL)
    math(EXPR stop "${start} + 0x4000" OUTPUT_FORMAT HEXADECIMAL)
    execute_process(
        COMMAND ${OBJDUMP} -d --no-show-raw-insn --start-address=${start} --stop-address=${stop}
                "${DLL}"
        OUTPUT_VARIABLE code)
    math(EXPR pop "${argument_bytes}" OUTPUT_FORMAT HEXADECIMAL)
    string(REGEX MATCH "\tret[^\n]*" first_return "${code}")
    string(STRIP "${first_return}" first_return)
    if(NOT first_return MATCHES "^ret +\\$${pop}$")
        string(APPEND faults
            "\n  ${name} returns with '${first_return}', not 'ret $${pop}' (callee pops ${argument_bytes} bytes)")
    endif()
endforeach()

list(SORT names)
if(NOT names STREQUAL expected_names)
    string(APPEND faults "\n  exports '${names}', not exactly '${expected_names}'")
endif()

if(faults)
    message(FATAL_ERROR "${DLL}:${faults}")
endif()
message(STATUS "${DLL}: PE32 i386, exports ${names}, each popping its arguments")

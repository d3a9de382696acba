cmake_minimum_required(VERSION 3.25)
# What Windows' installer does with the MSI, read from its tables where Wine's
# installer does otherwise (docs/building.md): the earlier version's removal
# inside the install's transaction, the checks before anything changes, the
# secure properties, one ProductCode per version.
# Usage: cmake -DMSIINFO=<msiinfo> -DMSI=<msi> -DREBUILD_MSI=<msi of the same
#              version> -DLATER_MSI=<msi of a later version> -P MsiTables.cmake
function(problem text)
    set_property(GLOBAL APPEND_STRING PROPERTY problems "\n  ${text}")
endfunction()

# The rows of TABLE of PACKAGE, each a list of its fields, in `var`_<first field>.
function(read_table package table var)
    execute_process(COMMAND ${MSIINFO} export ${package} ${table} OUTPUT_VARIABLE text
                    COMMAND_ERROR_IS_FATAL ANY)
    string(REPLACE ";" "\\;" text "${text}")
    string(REGEX REPLACE "\r?\n" ";" lines "${text}")
    list(REMOVE_AT lines 0 1 2)  # the names, the kinds, the keys
    foreach(line IN LISTS lines)
        if(line STREQUAL "")
            continue()
        endif()
        string(REPLACE "\t" ";" fields "${line}")
        list(GET fields 0 key)
        set(${var}_${key} "${fields}" PARENT_SCOPE)
    endforeach()
endfunction()

read_table(${MSI} InstallExecuteSequence step)
function(sequence action var)
    if(NOT DEFINED step_${action})
        problem("no ${action} in InstallExecuteSequence")
        set(${var} 0 PARENT_SCOPE)
        return()
    endif()
    list(GET step_${action} 2 number)
    set(${var} ${number} PARENT_SCOPE)
endfunction()
# FIRST runs before SECOND.
function(expect_before first second)
    sequence(${first} a)
    sequence(${second} b)
    if(NOT a LESS b)
        problem("${first} (${a}) does not run before ${second} (${b})")
    endif()
endfunction()

# The checks, before the installer validates and starts its script.
expect_before(CheckStationFolder InstallValidate)
expect_before(CheckVendorDll InstallValidate)
list(GET step_CheckStationFolder 1 condition)
if(NOT condition STREQUAL "")
    problem("CheckStationFolder runs only when \"${condition}\": an uninstall needs it too")
endif()
# The removal inside the transaction, before any action that writes the
# script, so before this version's files and its copy of the DLL.
expect_before(InstallInitialize RemoveExistingProducts)
foreach(action ProcessComponents UnpublishFeatures RemoveRegistryValues RemoveShortcuts
               RemoveVendorDll RemoveFiles InstallFiles InstallVendorDll InstallFinalize)
    expect_before(RemoveExistingProducts ${action})
endforeach()
# The undo scheduled before what it undoes.
expect_before(RollBackVendorDll InstallVendorDll)
expect_before(InstallVendorDll InstallFinalize)

# The checks immediate, as the user; the copy and removal in the script, as
# the installer's service; the undo in the rollback script, the deletion of
# the replaced DLL in the commit script.
read_table(${MSI} CustomAction action)
set(in_script 0x400)
set(rollback 0x100)
set(commit 0x200)
set(no_impersonate 0x800)
foreach(entry "CheckStationFolder|0" "CheckVendorDll|0"
              "InstallVendorDll|${in_script} ${no_impersonate}"
              "RemoveVendorDll|${in_script} ${no_impersonate}"
              "RollBackVendorDll|${in_script} ${rollback} ${no_impersonate}"
              "ForgetReplacedVendorDll|${in_script} ${commit} ${no_impersonate}")
    string(REPLACE "|" ";" entry "${entry}")
    list(GET entry 0 name)
    list(GET entry 1 bits)
    string(REPLACE " " ";" bits "${bits}")
    if(NOT DEFINED action_${name})
        problem("no custom action ${name}")
        continue()
    endif()
    list(GET action_${name} 1 type)
    math(EXPR kind "${type} & (${in_script} | ${rollback} | ${commit} | ${no_impersonate})")
    set(wanted 0)
    foreach(bit IN LISTS bits)
        math(EXPR wanted "${wanted} | ${bit}")
    endforeach()
    if(NOT kind EQUAL wanted)
        problem("custom action ${name} has type ${type}: its execution bits are ${kind}, not ${wanted}")
    endif()
endforeach()

# Every public property that an action in the script reads is secure.
read_table(${MSI} Property property)
list(GET property_SecureCustomProperties 1 secure)
string(REPLACE "\\;" ";" secure "${secure}")
foreach(name InstallVendorDll RemoveVendorDll RollBackVendorDll ForgetReplacedVendorDll)
    list(GET action_${name} 3 target)
    string(REGEX MATCHALL "\\[[A-Z][A-Z0-9_]*\\]" used "${target}")
    foreach(reference IN LISTS used)
        string(REGEX REPLACE "[][]" "" reference "${reference}")
        if(NOT reference IN_LIST secure)
            problem("${name} reads [${reference}], which SecureCustomProperties (${secure}) leaves out")
        endif()
    endforeach()
endforeach()

# One ProductCode per version: the same for two builds of it, another for a
# later version.
list(GET property_ProductCode 1 code)
read_table(${REBUILD_MSI} Property rebuilt)
list(GET rebuilt_ProductCode 1 rebuilt_code)
read_table(${LATER_MSI} Property later)
list(GET later_ProductCode 1 later_code)
if(NOT rebuilt_code STREQUAL code)
    problem("two builds of one version have the ProductCodes ${code} and ${rebuilt_code}")
endif()
if(later_code STREQUAL code)
    problem("a later version has this version's ProductCode ${code}")
endif()

get_property(problems GLOBAL PROPERTY problems)
if(problems)
    message(FATAL_ERROR "${MSI}:${problems}")
endif()

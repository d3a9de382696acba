# apt resolves every dependency of the package from what the machine has and
# its sources offer, in a simulation that installs nothing.
# Usage: cmake -DDEB=<package> -P PackageInstallable.cmake
execute_process(COMMAND id -u OUTPUT_VARIABLE user OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT user EQUAL 0)
    message("Skipped: apt-get reads a package file for a simulation only as root")
    return()
endif()
execute_process(COMMAND apt-get install --simulate --no-install-recommends ${DEB}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT result EQUAL 0 OR NOT output MATCHES
   "(^|\n)Inst tavik-tester |tavik-tester is already the newest version")
    message(FATAL_ERROR "apt cannot install ${DEB} (status ${result}):\n${output}${errors}")
endif()
message("${output}")

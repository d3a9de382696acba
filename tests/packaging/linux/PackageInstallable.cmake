# apt resolves every dependency of the package from what the machine has and
# its sources offer, in a simulation that installs nothing (as any user).
# Usage: cmake -DDEB=<package> -P PackageInstallable.cmake
execute_process(COMMAND apt-get install --simulate --no-install-recommends ${DEB}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT result EQUAL 0 OR NOT output MATCHES
   "(^|\n)Inst tavik-tester |tavik-tester is already the newest version")
    message(FATAL_ERROR "apt cannot install ${DEB} (status ${result}):\n${output}${errors}")
endif()
message("${output}")

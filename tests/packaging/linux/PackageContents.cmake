# What the package holds and says: its control fields with the dependencies
# that dpkg-shlibdeps found, the files where a Debian system and the station
# look for them, stripped programs, the station's RUNPATH to the private
# library folder, the 32-bit build's reader host, a desktop entry that starts
# the installed program and an emulator whose help says how to use it.
# Usage: cmake -DDEB=<package> -DUNPACKED=<its files, dpkg-deb -x> -DVERSION=<2.1-1>
#              -DREADER_HOST=<rr3036-host.exe of the win32-host build>
#              -DICONS=<assets/icons/hicolor> -P PackageContents.cmake
set(problems "")
function(problem text)
    set(problems "${problems}\n  ${text}" PARENT_SCOPE)
endfunction()

function(control_field name out_var)
    execute_process(COMMAND dpkg-deb --field ${DEB} ${name}
                    OUTPUT_VARIABLE value OUTPUT_STRIP_TRAILING_WHITESPACE
                    COMMAND_ERROR_IS_FATAL ANY)
    set(${out_var} "${value}" PARENT_SCOPE)
endfunction()

control_field(Version version)
if(NOT version STREQUAL VERSION)
    problem("Version is '${version}', not '${VERSION}'")
endif()
# The program's Qt and C++ runtime, the library's serial port listing, the
# station's face, and Wine only suggested.
control_field(Depends depends)
foreach(package libc6 libstdc++6 libqt6widgets6 libqt6gui6 libqt6core6 libserialport0 fonts-wine)
    string(REPLACE "+" "\\+" pattern "${package}")
    if(NOT depends MATCHES "(^|, )${pattern}( |,|$)")
        problem("Depends lacks ${package}: ${depends}")
    endif()
endforeach()
control_field(Suggests suggests)
if(NOT suggests STREQUAL "wine")
    problem("Suggests is '${suggests}', not 'wine'")
endif()

execute_process(COMMAND dpkg-deb --contents ${DEB} OUTPUT_VARIABLE listing
                COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "[^\n]+" entries "${listing}")
foreach(entry IN LISTS entries)
    if(NOT entry MATCHES "^[-dl][rwx-]+ root/root .* \\./(usr/.*)?$")
        problem("not root's or outside /usr: ${entry}")
    endif()
endforeach()

file(GLOB_RECURSE icons RELATIVE ${ICONS} ${ICONS}/*.png)
list(TRANSFORM icons PREPEND usr/share/icons/hicolor/)
set(programs usr/bin/tavik-tester usr/bin/tavik-reader-check usr/bin/tavik-reader-emulator
    usr/bin/tavik-wine-com-port)
set(files
    usr/lib/tavik-tester/librr3036.so
    usr/lib/tavik-tester/rr3036-host.exe
    usr/share/applications/tavik-tester.desktop
    usr/share/man/man1/tavik-reader-emulator.1.gz
    usr/share/man/man1/tavik-reader-check.1.gz
    usr/share/doc/tavik-tester/copyright
    usr/share/doc/tavik-tester/changelog.Debian.gz
    usr/share/lintian/overrides/tavik-tester
    ${icons})
foreach(program IN LISTS programs)
    if(NOT listing MATCHES "\n-rwxr-xr-x root/root [^\n]* \\./${program}\n")
        problem("no program ${program}")
    endif()
endforeach()
foreach(file IN LISTS files)
    if(NOT listing MATCHES "\n-rw-r--r-- root/root [^\n]* \\./${file}\n")
        problem("no file ${file}")
    endif()
endforeach()

# Stripped: no symbol table, no debugging sections.
foreach(elf usr/bin/tavik-tester usr/bin/tavik-reader-check usr/bin/tavik-reader-emulator
            usr/lib/tavik-tester/librr3036.so)
    execute_process(COMMAND readelf --section-headers --wide ${UNPACKED}/${elf}
                    OUTPUT_VARIABLE sections RESULT_VARIABLE result)
    if(NOT result EQUAL 0 OR sections MATCHES "\\] \\.(symtab|debug_)")
        problem("${elf} is not stripped")
    endif()
endforeach()

# The programs that load the reader library find the private one.
foreach(program tavik-tester tavik-reader-check)
    execute_process(COMMAND readelf --dynamic ${UNPACKED}/usr/bin/${program}
                    OUTPUT_VARIABLE dynamic)
    if(NOT dynamic MATCHES "\\(RUNPATH\\)[^\n]*\\[\\$ORIGIN/\\.\\./lib/tavik-tester\\]"
       OR dynamic MATCHES "\\(RPATH\\)")
        problem("${program}'s RUNPATH is not $ORIGIN/../lib/tavik-tester:\n${dynamic}")
    endif()
endforeach()

file(SHA256 ${UNPACKED}/usr/lib/tavik-tester/rr3036-host.exe packed_host)
file(SHA256 ${READER_HOST} built_host)
if(NOT packed_host STREQUAL built_host)
    problem("rr3036-host.exe is not the one of ${READER_HOST}")
endif()

file(STRINGS ${UNPACKED}/usr/share/applications/tavik-tester.desktop exec REGEX "^Exec=")
if(NOT exec STREQUAL "Exec=/usr/bin/tavik-tester")
    problem("the desktop entry's ${exec} is not the installed program")
endif()

execute_process(COMMAND ${UNPACKED}/usr/bin/tavik-reader-emulator --help
                OUTPUT_VARIABLE help RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR NOT help MATCHES "^Usage: tavik-reader-emulator "
   OR NOT help MATCHES "\n  RR3036_PORTS=[^ ]+ tavik-tester ")
    problem("tavik-reader-emulator --help (status ${result}) does not say how to run the "
            "station on it:\n${help}")
endif()

if(problems)
    message(FATAL_ERROR "${DEB}:${problems}")
endif()

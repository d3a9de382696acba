#include "tools/reader-check/Advice.h"

namespace tavik::check {

const char *const kGetDll = "copy the reader vendor's RR3036.dll into the station's folder";
const char *const kGetHost =
    "copy rr3036-host.exe from the ZIP into the station's folder, "
    "or install the station again";
const char *const kMapPort =
    "see the reader's COM port in Device Manager (Ports (COM & LPT)); close any other program "
    "that uses it; check the reader's power and cable";
const char *const kHostRefused =
    "Windows refused to run rr3036-host.exe: a 32-bit program needs the 32-bit subsystem "
    "(WOW64), which some editions and servers lack; an antivirus or a policy may block it or "
    "have quarantined it; or the file is damaged";
const char *const kStartHost =
    "turn the 32-bit subsystem on (Windows Server: the WoW64 Support feature); allow "
    "rr3036-host.exe in the antivirus or restore it from quarantine, and unblock it "
    "(Properties, Unblock); else install the station again";
const char *const kGetImports =
    "copy every DLL that came with the reader's RR3036.dll into the station's folder, beside "
    "it; else get the vendor's RR3036.dll again";

}  // namespace tavik::check

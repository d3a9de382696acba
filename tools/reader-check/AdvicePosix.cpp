#include "tools/reader-check/Advice.h"

namespace tavik::check {

const char *const kGetDll = "set RR3036_VENDOR_DLL to the reader vendor's RR3036.dll";
const char *const kGetHost = "install the package again, or set RR3036_HOST to rr3036-host.exe";
const char *const kMapPort =
    "map the reader's device to a COM port of the Wine prefix (tavik-wine-com-port, "
    "docs/linux-with-vendor-dll.md); close any other program that uses it; check the "
    "reader's power and cable";
const char *const kHostRefused =
    "Wine, or rr3036-host.exe under it, could not be run: the 32-bit host needs a Wine that "
    "runs 32-bit programs, and RR3036_WINE must name a program";
const char *const kStartHost =
    "install a Wine that runs 32-bit programs (Debian: wine32), or set RR3036_WINE to another "
    "Wine; to try the rest of the chain meanwhile, set RR3036_HOST and RR3036_VENDOR_DLL to "
    "the 64-bit rr3036-host.exe and a 64-bit stand-in DLL of the win64 build";
const char *const kGetImports =
    "copy every DLL that came with the reader's RR3036.dll into the folder of "
    "RR3036_VENDOR_DLL, beside it; else get the vendor's RR3036.dll again";

}  // namespace tavik::check

#pragma once

namespace tavik::check {

// The exit status names the first step of the chain that failed.
enum ExitStatus : int {
    ChainWorks = 0,
    BadArguments = 2,
    LibraryFailed = 3,    // the reader library, the host or the DLL
    OpenFailed = 4,       // AutoOpenComPort found no reader
    AddressRefused = 5,   // GetReaderInformation: not the reader address of this build
    RfFailed = 6,         // OpenRf
    InventoryFailed = 7,  // an inventory gave an error or lost the reader
    CloseFailed = 8,      // CloseSpecComPort
};

}  // namespace tavik::check

// The station's reader library on 64-bit Windows: every call goes to
// rr3036-host.exe beside the program, which loads the vendor's 32-bit DLL.
#include "reader/api/ChosenBackend.h"
#include "reader/bridge/BridgeClient.h"
#include "reader/bridge/Win32HostProcess.h"
#include "reader/vendor/ChainFiles.h"

rr3036::ReaderCalls &rr3036::chosenBackend() {
    static bridge::BridgeClient client(
        [] { return bridge::startWin32Host(vendor::hostBesideProgram(), L""); });
    return client;
}

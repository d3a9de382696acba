// The station's reader library on 64-bit Windows: every call goes to
// rr3036-host.exe beside the program, which loads the vendor's 32-bit DLL.
#include "BridgeClient.h"
#include "ChosenBackend.h"
#include "Win32HostProcess.h"

rr3036::ReaderCalls &rr3036::chosenBackend() {
    static bridge::BridgeClient client(
        [] { return bridge::startWin32Host(bridge::hostBesideProgram(), L""); });
    return client;
}

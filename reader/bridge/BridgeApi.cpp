// The reader library's five calls on 64-bit Windows: forwarded to
// rr3036-host.exe beside the program, which loads the vendor's 32-bit DLL.
#include "BridgeClient.h"
#include "RR3036_DLL_Head.h"
#include "Win32HostProcess.h"

namespace {

// The one client behind all five exports. It has to outlive each call, because it holds the
// running host that the next call needs.
rr3036::bridge::BridgeClient &client() {
    // Built at the first call, which starts no process yet: the function given here runs only when
    // an open finds no host.
    static rr3036::bridge::BridgeClient client(
        [] { return rr3036::bridge::startWin32Host(rr3036::bridge::hostBesideProgram(), L""); });
    return client;
}

}  // namespace

extern "C" {

// The only export that can start a host, so it comes before the other four. PortIndex is read as
// well as written.
RR3036_API int32_t RR3036_CALL AutoOpenComPort(uint8_t *scratch4, uint8_t *ReaderAddress,
                                               int32_t *PortIndex) {
    return client().autoOpenComPort(scratch4, ReaderAddress, PortIndex);
}

RR3036_API int32_t RR3036_CALL GetReaderInformation(uint8_t *ReaderAddress, uint8_t *scratch6a,
                                                    uint8_t *scratch1a, uint8_t *scratch6b,
                                                    uint8_t *scratch1b, int32_t PortIndex) {
    return client().getReaderInformation(ReaderAddress, scratch6a, scratch1a, scratch6b, scratch1b,
                                         PortIndex);
}

RR3036_API int32_t RR3036_CALL OpenRf(uint8_t *ReaderAddress, int32_t PortIndex) {
    return client().openRf(ReaderAddress, PortIndex);
}

RR3036_API int32_t RR3036_CALL Inventory(uint8_t *ReaderAddress, uint8_t *InventoryMode,
                                         uint8_t *InventoryOption, uint8_t *InventoryBuffer,
                                         uint8_t *TagCount, int32_t PortIndex) {
    return client().inventory(ReaderAddress, InventoryMode, InventoryOption, InventoryBuffer,
                              TagCount, PortIndex);
}

// Closes the port but leaves an answering host running, so that a later open need not start one
// again.
RR3036_API int32_t RR3036_CALL CloseSpecComPort(int32_t PortIndex) {
    return client().closeSpecComPort(PortIndex);
}

}  // extern "C"

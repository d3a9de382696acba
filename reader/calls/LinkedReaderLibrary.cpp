/*
 * Passes each call of the interface to the C function of the same name in the linked reader
 * library, pointers and result unchanged, and keeps no state of its own.
 */
#include "reader/calls/LinkedReaderLibrary.h"

#include "reader/include/RR3036_DLL_Head.h"

namespace tavik {

int32_t LinkedReaderLibrary::AutoOpenComPort(uint8_t *scratch4, uint8_t *ReaderAddress,
                                             int32_t *PortIndex) {
    // The leading :: picks the C function; without it the name would find this member, which would
    // call itself without end.
    return ::AutoOpenComPort(scratch4, ReaderAddress, PortIndex);
}

int32_t LinkedReaderLibrary::GetReaderInformation(uint8_t *ReaderAddress, uint8_t *scratch6a,
                                                  uint8_t *scratch1a, uint8_t *scratch6b,
                                                  uint8_t *scratch1b, int32_t PortIndex) {
    // The scratch buffers share one type, so the compiler would not notice two of them swapped
    // here.
    return ::GetReaderInformation(ReaderAddress, scratch6a, scratch1a, scratch6b, scratch1b,
                                  PortIndex);
}

int32_t LinkedReaderLibrary::OpenRf(uint8_t *ReaderAddress, int32_t PortIndex) {
    return ::OpenRf(ReaderAddress, PortIndex);
}

int32_t LinkedReaderLibrary::Inventory(uint8_t *ReaderAddress, uint8_t *InventoryMode,
                                       uint8_t *InventoryOption, uint8_t *InventoryBuffer,
                                       uint8_t *TagCount, int32_t PortIndex) {
    return ::Inventory(ReaderAddress, InventoryMode, InventoryOption, InventoryBuffer, TagCount,
                       PortIndex);
}

int32_t LinkedReaderLibrary::CloseSpecComPort(int32_t PortIndex) {
    return ::CloseSpecComPort(PortIndex);
}

}  // namespace tavik

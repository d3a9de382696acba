/*
 * Declares the ReaderCalls implementation that reaches the reader library through the program's
 * own linkage, so that code written against the interface can use it.
 */
#pragma once

#include "reader/calls/ReaderCalls.h"

namespace tavik {

// The reader library the program is linked against (librr3036 / RR3036.dll).
class LinkedReaderLibrary final : public rr3036::ReaderCalls {
  public:
    // With override the compiler rejects a signature that no longer matches ReaderCalls.
    int32_t AutoOpenComPort(uint8_t *scratch4, uint8_t *ReaderAddress, int32_t *PortIndex) override;
    int32_t GetReaderInformation(uint8_t *ReaderAddress, uint8_t *scratch6a, uint8_t *scratch1a,
                                 uint8_t *scratch6b, uint8_t *scratch1b,
                                 int32_t PortIndex) override;
    int32_t OpenRf(uint8_t *ReaderAddress, int32_t PortIndex) override;
    int32_t Inventory(uint8_t *ReaderAddress, uint8_t *InventoryMode, uint8_t *InventoryOption,
                      uint8_t *InventoryBuffer, uint8_t *TagCount, int32_t PortIndex) override;
    int32_t CloseSpecComPort(int32_t PortIndex) override;
};

}  // namespace tavik

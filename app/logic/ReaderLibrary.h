#pragma once

#include <cstdint>

namespace tavik {

// The five reader library calls, behind an interface so that the logic can be
// driven by a scripted fake. LinkedReaderLibrary forwards to the C ABI.
class ReaderLibrary {
  public:
    virtual ~ReaderLibrary() = default;

    virtual int32_t AutoOpenComPort(uint8_t *scratch4, uint8_t *ReaderAddress,
                                    int32_t *PortIndex) = 0;
    virtual int32_t GetReaderInformation(uint8_t *ReaderAddress, uint8_t *scratch6a,
                                         uint8_t *scratch1a, uint8_t *scratch6b, uint8_t *scratch1b,
                                         int32_t PortIndex) = 0;
    virtual int32_t OpenRf(uint8_t *ReaderAddress, int32_t PortIndex) = 0;
    virtual int32_t Inventory(uint8_t *ReaderAddress, uint8_t *InventoryMode,
                              uint8_t *InventoryOption, uint8_t *InventoryBuffer, uint8_t *TagCount,
                              int32_t PortIndex) = 0;
    virtual int32_t CloseSpecComPort(int32_t PortIndex) = 0;
};

}  // namespace tavik

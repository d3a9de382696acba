#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ReaderLibrary.h"

// A reader with scripted answers that logs every call it gets. By default it
// is a reader of the expected address on COM3 whose field holds no tag.
class FakeReaderLibrary final : public tavik::ReaderLibrary {
  public:
    int32_t openResult = 0;
    int32_t openedPortIndex = 3;
    uint8_t reportedAddress;
    int32_t openRfResult = 0;
    // What every Inventory call answers until the test changes it.
    int32_t inventoryResult = 14;
    std::vector<uint8_t> inventoryDsfids;
    // Makes AutoOpenComPort throw this message (a library gone wrong).
    std::string openThrows;

    std::vector<std::string> calls;

    FakeReaderLibrary();

    int callCount(const std::string &name) const;

    int32_t AutoOpenComPort(uint8_t *scratch4, uint8_t *ReaderAddress, int32_t *PortIndex) override;
    int32_t GetReaderInformation(uint8_t *ReaderAddress, uint8_t *scratch6a, uint8_t *scratch1a,
                                 uint8_t *scratch6b, uint8_t *scratch1b,
                                 int32_t PortIndex) override;
    int32_t OpenRf(uint8_t *ReaderAddress, int32_t PortIndex) override;
    int32_t Inventory(uint8_t *ReaderAddress, uint8_t *InventoryMode, uint8_t *InventoryOption,
                      uint8_t *InventoryBuffer, uint8_t *TagCount, int32_t PortIndex) override;
    int32_t CloseSpecComPort(int32_t PortIndex) override;
};

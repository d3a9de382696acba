#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "CallLog.h"
#include "ReaderLibrary.h"

// A reader library whose answers the test scripts in advance.
class FakeReaderLibrary final : public tavik::ReaderLibrary {
  public:
    struct InventoryAnswer {
        int32_t result = 0;
        uint8_t tagCount = 0;
        std::vector<uint8_t> records;  // written from the buffer's start
    };

    explicit FakeReaderLibrary(CallLog &log) : log_(log) {}

    // Scripted answers.
    int32_t openResult = 0;
    int32_t openPortIndex = 3;
    int32_t infoResult = 0;
    uint8_t infoAddress = 0x00;
    int32_t openRfResult = 0;
    int32_t closeResult = 0;
    std::deque<InventoryAnswer> inventoryAnswers;  // empty: 14, no tag
    std::function<void()> duringInventory;         // runs inside the blocking call

    // What the station passed.
    uint8_t addressIntoOpen = 0;
    int32_t portIndexIntoOpen = 0;
    uint8_t lastInventoryMode = 0;
    uint8_t lastInventoryOption = 0;
    int32_t lastPortIndex = 0;

    int32_t AutoOpenComPort(uint8_t *scratch4, uint8_t *ReaderAddress, int32_t *PortIndex) override;
    int32_t GetReaderInformation(uint8_t *ReaderAddress, uint8_t *scratch6a, uint8_t *scratch1a,
                                 uint8_t *scratch6b, uint8_t *scratch1b,
                                 int32_t PortIndex) override;
    int32_t OpenRf(uint8_t *ReaderAddress, int32_t PortIndex) override;
    int32_t Inventory(uint8_t *ReaderAddress, uint8_t *InventoryMode, uint8_t *InventoryOption,
                      uint8_t *InventoryBuffer, uint8_t *TagCount, int32_t PortIndex) override;
    int32_t CloseSpecComPort(int32_t PortIndex) override;

  private:
    CallLog &log_;
};

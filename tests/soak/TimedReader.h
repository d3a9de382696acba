#pragma once

#include <chrono>
#include <cstdint>

#include "ReaderLibrary.h"

// Passes every call on to the real reader library and keeps how long the
// last Inventory took and what it returned, how many there were and the longest.
class TimedReader final : public tavik::ReaderLibrary {
  public:
    using Clock = std::chrono::steady_clock;

    // `bound`: the library's documented longest Inventory call.
    TimedReader(tavik::ReaderLibrary &library, Clock::duration bound)
        : library_(library), bound_(bound) {}

    struct Call {
        int32_t result = 0;
        Clock::duration took{};
    };
    const Call &lastInventory() const { return lastInventory_; }
    long inventoryCalls() const { return inventoryCalls_; }
    long inventoriesOverBound() const { return inventoriesOverBound_; }
    Clock::duration longestInventory() const { return longestInventory_; }
    Clock::duration longestConnect() const { return longestConnect_; }

    int32_t AutoOpenComPort(uint8_t *scratch4, uint8_t *ReaderAddress, int32_t *PortIndex) override;
    int32_t GetReaderInformation(uint8_t *ReaderAddress, uint8_t *scratch6a, uint8_t *scratch1a,
                                 uint8_t *scratch6b, uint8_t *scratch1b,
                                 int32_t PortIndex) override;
    int32_t OpenRf(uint8_t *ReaderAddress, int32_t PortIndex) override;
    int32_t Inventory(uint8_t *ReaderAddress, uint8_t *InventoryMode, uint8_t *InventoryOption,
                      uint8_t *InventoryBuffer, uint8_t *TagCount, int32_t PortIndex) override;
    int32_t CloseSpecComPort(int32_t PortIndex) override;

  private:
    tavik::ReaderLibrary &library_;
    Clock::duration bound_;
    Call lastInventory_;
    long inventoryCalls_ = 0;
    long inventoriesOverBound_ = 0;
    Clock::duration longestInventory_{};
    Clock::duration longestConnect_{};
};

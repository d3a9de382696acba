#pragma once

#include <chrono>
#include <cstdint>

#include "reader/calls/ReaderCalls.h"

// Passes every call on to the real reader library and keeps how long the
// last Inventory took and what it returned, how many there were and the longest.
class TimedReader final : public rr3036::ForwardingCalls {
  public:
    using Clock = std::chrono::steady_clock;

    // `bound`: the library's documented longest Inventory call.
    TimedReader(rr3036::ReaderCalls &library, Clock::duration bound)
        : ForwardingCalls(library), bound_(bound) {}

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
    int32_t Inventory(uint8_t *ReaderAddress, uint8_t *InventoryMode, uint8_t *InventoryOption,
                      uint8_t *InventoryBuffer, uint8_t *TagCount, int32_t PortIndex) override;

  private:
    Clock::duration bound_;
    Call lastInventory_;
    long inventoryCalls_ = 0;
    long inventoriesOverBound_ = 0;
    Clock::duration longestInventory_{};
    Clock::duration longestConnect_{};
};

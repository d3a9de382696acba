#include "tests/doubles/reader-calls/TimedReader.h"

#include <algorithm>

int32_t TimedReader::AutoOpenComPort(uint8_t *scratch4, uint8_t *ReaderAddress,
                                     int32_t *PortIndex) {
    const auto start = Clock::now();
    const int32_t result = ForwardingCalls::AutoOpenComPort(scratch4, ReaderAddress, PortIndex);
    longestConnect_ = std::max(longestConnect_, Clock::now() - start);
    return result;
}

int32_t TimedReader::Inventory(uint8_t *ReaderAddress, uint8_t *InventoryMode,
                               uint8_t *InventoryOption, uint8_t *InventoryBuffer,
                               uint8_t *TagCount, int32_t PortIndex) {
    const auto start = Clock::now();
    const int32_t result = ForwardingCalls::Inventory(ReaderAddress, InventoryMode, InventoryOption,
                                                      InventoryBuffer, TagCount, PortIndex);
    lastInventory_ = {.result = result, .took = Clock::now() - start};
    longestInventory_ = std::max(longestInventory_, lastInventory_.took);
    ++inventoryCalls_;
    if (lastInventory_.took > bound_) ++inventoriesOverBound_;
    return result;
}

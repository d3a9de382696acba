#pragma once

#include <array>
#include <cstdint>

#include "reader/include/cRR3036_Head.h"

namespace tavik {

// The connection and the inventory buffer. The reader library writes
// ReaderAddress and PortIndex through their addresses; the station never
// resets them, so each connect attempt starts from what the last one left.
struct TesterState {
    bool ReaderConnected = false;
    uint8_t ReaderAddress = RR3036_BROADCAST_ADDRESS;
    int32_t PortIndex = -1;
    std::array<uint8_t, RR3036_INVENTORY_BUFFER_SIZE> InventoryBuffer{};
};

}  // namespace tavik

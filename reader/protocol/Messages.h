#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>

#include "reader/protocol/Frame.h"

namespace rr3036::protocol {

// Payload of a ReaderInformation reply: firmware major and minor version,
// reader type, supported protocols, RF power in dBm and the reader's own
// inventory time limit in units of kInventoryTimeLimitUnit.
inline constexpr size_t kReaderInformationSize = 6;
inline constexpr size_t kFirmwareMajorAt = 0;
inline constexpr size_t kFirmwareMinorAt = 1;
inline constexpr size_t kReaderTypeAt = 2;
inline constexpr size_t kProtocolsAt = 3;
inline constexpr uint8_t kIso15693Protocol = 0x01;  // a bit of the protocols byte
inline constexpr size_t kRfPowerAt = 4;
inline constexpr size_t kInventoryTimeLimitAt = 5;
inline constexpr std::chrono::milliseconds kInventoryTimeLimitUnit{100};
using ReaderInformation = std::array<uint8_t, kReaderInformationSize>;

// Payload of an RfControl request: one byte, kRfOn or kRfOff.
inline constexpr uint8_t kRfOff = 0;
inline constexpr uint8_t kRfOn = 1;

// An Inventory reply with status 0 carries a count byte and then that many
// records of RR3036_RECORD_SIZE bytes: the DSFID and the 8-byte UID.
inline constexpr size_t inventoryPayloadSize(size_t tagCount) {
    return 1 + tagCount * RR3036_RECORD_SIZE;
}

}  // namespace rr3036::protocol

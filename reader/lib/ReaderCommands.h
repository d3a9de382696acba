#pragma once

#include <cstdint>
#include <span>

#include "reader/lib/ReaderLink.h"
#include "reader/protocol/Messages.h"

namespace rr3036 {

// The reader's commands, each returning a result code from cRR3036_Head.h.

// Asks the reader at `address` for its information; on success `address`
// holds the answering reader's own address, and the link the reader's
// inventory time limit.
int32_t readReaderInformation(ReaderLink &link, uint8_t &address,
                              protocol::ReaderInformation &information);

int32_t switchRfOn(ReaderLink &link, uint8_t address);

// On success `records` begins with `tagCount` records of 9 bytes; `records`
// must hold 255 of them.
int32_t runInventory(ReaderLink &link, uint8_t address, std::span<uint8_t> records,
                     uint8_t &tagCount);

}  // namespace rr3036

/*
 * Carries out single reader commands over a link, and checks the shape of each reply before
 * handing on its contents. A transport fault or a reader status other than RR3036_OK is returned
 * unchanged, with the outputs untouched. The information command should come first on a link,
 * because the time limit it stores decides how long an inventory waits.
 */
#include "reader/lib/ReaderCommands.h"

#include <algorithm>
#include <cassert>

#include "reader/common/Timeouts.h"
#include "reader/include/cRR3036_Head.h"

namespace rr3036 {

using protocol::Command;

int32_t readReaderInformation(ReaderLink &link, uint8_t &address,
                              protocol::ReaderInformation &information) {
    const auto reply = link.exchange(address, Command::ReaderInformation, {}, kCommandAnswerTime);
    if (reply.result != RR3036_OK) {
        return reply.result;
    }
    // Checked before the copy, which would otherwise overrun the fixed-size array.
    if (reply.frame.payload.size() != information.size()) {
        return RR3036_BAD_FRAME;
    }
    std::copy(reply.frame.payload.begin(), reply.frame.payload.end(), information.begin());
    address = reply.frame.address;
    link.setInventoryTimeLimit(information[protocol::kInventoryTimeLimitAt] *
                               protocol::kInventoryTimeLimitUnit);
    return RR3036_OK;
}

int32_t switchRfOn(ReaderLink &link, uint8_t address) {
    const uint8_t on[] = {protocol::kRfOn};
    const auto reply = link.exchange(address, Command::RfControl, on, kCommandAnswerTime);
    if (reply.result != RR3036_OK) {
        return reply.result;
    }
    // This command's reply carries no data, so any payload marks a malformed frame.
    return reply.frame.payload.empty() ? RR3036_OK : RR3036_BAD_FRAME;
}

int32_t runInventory(ReaderLink &link, uint8_t address, std::span<uint8_t> records,
                     uint8_t &tagCount) {
    assert(records.size() >= RR3036_MAX_TAGS * RR3036_RECORD_SIZE);
    const auto reply = link.exchange(address, Command::Inventory, {}, link.inventoryTimeLimit());
    if (reply.result != RR3036_OK) {
        return reply.result;
    }
    const auto &payload = reply.frame.payload;
    // The emptiness test must precede reading the count in payload[0]. Two tags, for example, need
    // 1 + 2 * 9 = 19 bytes.
    if (payload.empty() || payload.size() != protocol::inventoryPayloadSize(payload[0])) {
        return RR3036_BAD_FRAME;
    }
    std::copy(payload.begin() + 1, payload.end(), records.begin());
    tagCount = payload[0];
    return RR3036_OK;
}

}  // namespace rr3036

#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <span>

#include "reader/common/Timeouts.h"
#include "reader/lib/SerialLine.h"
#include "reader/protocol/Frame.h"
#include "reader/protocol/FrameReader.h"

namespace rr3036 {

// One request and its reply over a serial line.
class ReaderLink {
  public:
    struct Reply {
        int32_t result;  // a result code; RR3036_OK or one for the reader's status
        protocol::Frame frame;
    };

    explicit ReaderLink(std::unique_ptr<SerialLine> line) : line_(std::move(line)) {}

    // Sends a request to `address` (RR3036_BROADCAST_ADDRESS: any reader) and
    // waits for the reply frame. The reply must be complete within, from the
    // moment the request has left: `readerTime` (the reader's time before it
    // starts to answer), the line time of the reply as its header announces
    // it, and kReplyMargin.
    Reply exchange(uint8_t address, protocol::Command command, std::span<const uint8_t> payload,
                   std::chrono::milliseconds readerTime);

    // The reader's inventory time limit, as it reported it.
    std::chrono::milliseconds inventoryTimeLimit() const { return inventoryTimeLimit_; }
    void setInventoryTimeLimit(std::chrono::milliseconds limit) { inventoryTimeLimit_ = limit; }

  private:
    int32_t awaitReply(uint8_t address, protocol::Command command, Clock::time_point answerBy,
                       protocol::Frame &reply);

    std::unique_ptr<SerialLine> line_;
    protocol::FrameReader frames_;
    std::chrono::milliseconds inventoryTimeLimit_ = kLongestInventoryTimeLimit;
};

}  // namespace rr3036

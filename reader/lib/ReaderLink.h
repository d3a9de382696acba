#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <span>

#include "Frame.h"
#include "FrameReader.h"
#include "SerialLine.h"

namespace rr3036 {

// One request and its reply over a serial line.
class ReaderLink {
  public:
    struct Reply {
        int32_t result;  // a result code; RR3036_OK or the reader's non-zero status
        protocol::Frame frame;
    };

    explicit ReaderLink(std::unique_ptr<SerialLine> line) : line_(std::move(line)) {}

    // Sends a request to `address` (kBroadcastAddress: any reader) and waits at
    // most kWriteTimeout + replyTimeout for the reply frame.
    Reply exchange(uint8_t address, protocol::Command command, std::span<const uint8_t> payload,
                   std::chrono::milliseconds replyTimeout);

  private:
    int32_t awaitReply(uint8_t address, protocol::Command command, Clock::time_point deadline,
                       protocol::Frame &reply);

    std::unique_ptr<SerialLine> line_;
    protocol::FrameReader reader_;
};

}  // namespace rr3036

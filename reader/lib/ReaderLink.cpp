#include "ReaderLink.h"

#include <algorithm>
#include <array>
#include <vector>

#include "FrameEncoder.h"
#include "Timeouts.h"
#include "cRR3036_Head.h"

namespace rr3036 {

using protocol::Frame;

ReaderLink::Reply ReaderLink::exchange(uint8_t address, protocol::Command command,
                                       std::span<const uint8_t> payload,
                                       std::chrono::milliseconds replyTimeout) {
    // Whatever arrived since the last exchange (late replies, noise) is stale.
    line_->discardInput();
    reader_.clear();
    const std::vector<uint8_t> request =
        encodeFrame(Frame{.address = address,
                          .command = static_cast<uint8_t>(command),
                          .status = 0,
                          .payload = {payload.begin(), payload.end()}});
    if (line_->write(request, Clock::now() + kWriteTimeout) != SerialLine::Io::Ok) {
        return {RR3036_COMM_LOST, {}};
    }
    Reply reply{RR3036_OK, {}};
    reply.result = awaitReply(address, command, Clock::now() + replyTimeout, reply.frame);
    return reply;
}

int32_t ReaderLink::awaitReply(uint8_t address, protocol::Command command,
                               Clock::time_point deadline, Frame &reply) {
    bool strayFrame = false;
    Clock::time_point giveUp = deadline;
    std::array<uint8_t, 512> chunk{};
    for (;;) {
        size_t received = 0;
        const SerialLine::Io io = line_->readSome(chunk, received, giveUp);
        if (io == SerialLine::Io::Failed) {
            return RR3036_COMM_LOST;
        }
        if (io == SerialLine::Io::TimedOut) {
            break;
        }
        reader_.feed(std::span(chunk).first(received));
        while (auto frame = reader_.next()) {
            if (frame->command != static_cast<uint8_t>(command)) {
                strayFrame = true;
                continue;
            }
            if (address != protocol::kBroadcastAddress && frame->address != address) {
                return RR3036_WRONG_ADDRESS;
            }
            reply = std::move(*frame);
            return static_cast<int32_t>(reply.status);
        }
        if (strayFrame || reader_.faults().any()) {
            giveUp = std::min(deadline, Clock::now() + kQuietAfterFault);
        }
    }
    if (reader_.faults().badCrc) {
        return RR3036_CRC_ERROR;
    }
    if (reader_.faults().oversized || strayFrame) {
        return RR3036_BAD_FRAME;
    }
    return RR3036_COMM_LOST;
}

}  // namespace rr3036

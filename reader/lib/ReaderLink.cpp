#include "reader/lib/ReaderLink.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "reader/include/cRR3036_Head.h"
#include "reader/protocol/FrameEncoder.h"

namespace rr3036 {

using protocol::Frame;

ReaderLink::Reply ReaderLink::exchange(uint8_t address, protocol::Command command,
                                       std::span<const uint8_t> payload,
                                       std::chrono::milliseconds readerTime) {
    // Whatever arrived since the last exchange (late replies, noise) is stale.
    line_->discardInput();
    frames_.clear();
    const std::vector<uint8_t> request =
        encodeFrame(Frame{.address = address,
                          .command = static_cast<uint8_t>(command),
                          .status = 0,
                          .payload = {payload.begin(), payload.end()}});
    if (line_->write(request, Clock::now() + kWriteTimeout) != SerialLine::Io::Ok) {
        return {RR3036_COMM_LOST, {}};
    }
    // The request may still be on its way out of the adapter.
    const Clock::time_point answerBy =
        Clock::now() + protocol::lineTime(request.size()) + readerTime;
    Reply reply{RR3036_OK, {}};
    reply.result = awaitReply(address, command, answerBy, reply.frame);
    return reply;
}

int32_t ReaderLink::awaitReply(uint8_t address, protocol::Command command,
                               Clock::time_point answerBy, Frame &reply) {
    bool strayFrame = false;
    std::optional<Clock::time_point> quietUntil;  // once a fault has been seen
    std::array<uint8_t, 512> chunk{};
    for (;;) {
        // The longest frame announced so far may lengthen the wait, never beyond the largest frame.
        const size_t announced = std::max(frames_.longestAnnounced(), protocol::kSmallestFrame);
        Clock::time_point giveUp = answerBy + protocol::lineTime(announced) + kReplyMargin;
        if (quietUntil) {
            giveUp = std::min(giveUp, *quietUntil);
        }
        // Checked here too, not only in readSome: a line that keeps sending never times out there.
        if (Clock::now() >= giveUp) {
            break;
        }
        size_t received = 0;
        const SerialLine::Io io = line_->readSome(chunk, received, giveUp);
        if (io == SerialLine::Io::Failed) {
            return RR3036_COMM_LOST;
        }
        if (io == SerialLine::Io::TimedOut) {
            continue;  // the wait may have grown meanwhile; the check above ends it
        }
        frames_.feed(std::span(chunk).first(received));
        while (auto frame = frames_.next()) {
            if (frame->command != static_cast<uint8_t>(command)) {
                strayFrame = true;
                continue;
            }
            if (address != RR3036_BROADCAST_ADDRESS && frame->address != address) {
                return RR3036_WRONG_ADDRESS;
            }
            reply = std::move(*frame);
            return reply.status;  // a status is its result code (Status.h)
        }
        if (strayFrame || frames_.faults().any()) {
            quietUntil = Clock::now() + kQuietAfterFault;
        }
    }
    if (frames_.faults().badCrc) {
        return RR3036_CRC_ERROR;
    }
    if (frames_.faults().oversized || strayFrame) {
        return RR3036_BAD_FRAME;
    }
    return RR3036_COMM_LOST;
}

}  // namespace rr3036

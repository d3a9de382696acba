/*
 * Turns each reader call into one request to the host process and copies the one reply back
 * through the caller's pointers. The five public methods check pointers and move values;
 * exchange() turns exceptions into a plain failure, and exchangeWithHost() starts the host, sends,
 * reads and judges the reply. They share host_, which an open fills, an answered call keeps and
 * any failure clears, so after RR3036_COMM_LOST the caller must open again. received_ gathers the
 * bytes of one reply, so only one exchange may run at a time.
 */
#include "reader/bridge/BridgeClient.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <exception>
#include <string>

#include "reader/wire/HostMessages.h"

namespace rr3036::bridge {

using wire::Call;

namespace {

// The most of a refused host's output that its line shows.
constexpr size_t kShownOutput = 200;

// A new host that gave no reply: said on standard error, with what it wrote
// instead (Wine writes why it cannot run a program there), as text.
void sayHostNotStarted(const std::vector<uint8_t> &output) {
    if (output.empty()) {
        std::fprintf(stderr, "%sit ended before its first reply\n", kHostNotStarted);
        return;
    }
    std::string text;
    // The limit is on the text shown, not on the bytes looked at, so unprintable bytes do not use
    // it up.
    for (size_t at = 0; at < output.size() && text.size() < kShownOutput; ++at) {
        if (output[at] >= 0x20 && output[at] < 0x7F) {
            text += static_cast<char>(output[at]);
        } else if (!text.empty() && text.back() != ' ') {
            // A run of other bytes becomes one space and a leading run nothing: "a", two line ends
            // and "b" print as "a b", which keeps the message on one line.
            text += ' ';
        }
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    std::fprintf(stderr, "%sit wrote no reply but: %s\n", kHostNotStarted, text.c_str());
}

}  // namespace

// An exception can leave a request or reply half transferred, so the host is dropped, not used
// again. Callers see the same false as for a lost host.
bool BridgeClient::exchange(const wire::Request &request, wire::Reply &reply) {
    try {
        return exchangeWithHost(request, reply);
    } catch (const std::exception &) {
        host_.reset();
        return false;
    }
}

bool BridgeClient::exchangeWithHost(const wire::Request &request, wire::Reply &reply) {
    // Other calls do not start a host: a new one would have no port open for them.
    const bool starting = !host_ && request.call == Call::AutoOpenComPort;
    const milliseconds startBound = starting ? startBound_() : milliseconds{0};
    // Taken before the start, so starting, writing and reading all share one deadline: 10040 ms
    // for a starting open with the default bound, 140 ms for a close.
    const Clock::time_point deadline =
        Clock::now() + (starting ? startBound + kReplyAllowance : replyBound(request.call));
    if (starting) {
        host_ = startHost_();
    }
    // Reached both when a start failed and when a call other than an open finds no host.
    if (!host_) {
        return false;
    }
    received_.clear();
    HostProcess::Io io = host_->write(wire::encode(request), deadline);
    bool answered = io == HostProcess::Io::Ok;
    bool replied = false;  // a whole reply came, whatever its status
    while (answered) {
        // A reply may come in pieces, so the whole buffer is decoded again after each read until
        // it is complete or malformed.
        const wire::DecodedReply decoded = wire::decodeReply(received_, request.call);
        if (decoded.outcome == wire::Outcome::Complete) {
            replied = true;
            // Anything behind the one reply is garbage too.
            answered = decoded.consumed == received_.size() &&
                       decoded.reply.status == wire::HostStatus::Called;
            reply = decoded.reply;
            break;
        }
        if (decoded.outcome == wire::Outcome::Malformed) {
            answered = false;
            break;
        }
        std::array<uint8_t, 4096> chunk{};
        size_t got = 0;
        io = host_->readSome(chunk, got, deadline);
        answered = io == HostProcess::Io::Ok;
        // On POSIX a failed read leaves got at 0, so nothing is added, and the earlier bytes stay
        // for sayHostNotStarted().
        received_.insert(received_.end(), chunk.begin(), chunk.begin() + static_cast<long>(got));
    }
    if (!answered) {
        // A running host answers every request, even without its DLL: a new
        // one that ends, or writes anything else, before its first reply was
        // refused by Windows or Wine (or ended by the DLL as it loaded).
        // One that is still silent at the bound may only be slow to start:
        // to the caller that looks like a missing reader, so say what it was.
        if (starting && !replied && io != HostProcess::Io::TimedOut) {
            sayHostNotStarted(received_);
        } else if (starting && !replied) {
            // Rounded up, so a bound of 1500 ms is shown as 2 s.
            std::fprintf(stderr, "rr3036: the host did not answer within %lld s of its start\n",
                         static_cast<long long>(
                             std::chrono::ceil<std::chrono::seconds>(startBound).count()));
        }
        // Ends the process too: a late reply from it could otherwise be taken for the answer to
        // the next request.
        host_.reset();
    }
    return answered;
}

int32_t BridgeClient::AutoOpenComPort(uint8_t *scratch4, uint8_t *readerAddress,
                                      int32_t *portIndex) {
    // readerAddress and portIndex carry values both ways, so both are required. A failure sets
    // portIndex to -1 where it can, which leaves the caller no index that looks open.
    if (readerAddress == nullptr || portIndex == nullptr) {
        if (portIndex != nullptr) {
            *portIndex = -1;
        }
        return RR3036_INVALID_ARGUMENT;
    }
    wire::Reply reply;
    if (!exchange({.call = Call::AutoOpenComPort,
                   .readerAddress = *readerAddress,
                   .portIndex = *portIndex},
                  reply)) {
        *portIndex = -1;
        return RR3036_COMM_LOST;
    }
    *readerAddress = reply.readerAddress;
    *portIndex = reply.portIndex;
    // The scratch area is optional; its bytes are dropped when the caller passes null.
    if (scratch4 != nullptr) {
        std::copy_n(reply.scratch.begin(), wire::kOpenScratchSize, scratch4);
    }
    return reply.result;
}

int32_t BridgeClient::GetReaderInformation(uint8_t *readerAddress, uint8_t *scratch6a,
                                           uint8_t *scratch1a, uint8_t *scratch6b,
                                           uint8_t *scratch1b, int32_t portIndex) {
    if (readerAddress == nullptr) {
        return RR3036_INVALID_ARGUMENT;
    }
    wire::Reply reply;
    if (!exchange({.call = Call::GetReaderInformation,
                   .readerAddress = *readerAddress,
                   .portIndex = portIndex},
                  reply)) {
        return RR3036_COMM_LOST;
    }
    *readerAddress = reply.readerAddress;
    // The order must match that of informationScratchAreas() and kInformationScratchSizes, since
    // one index picks pointer, source and length. Each may be null by itself.
    const std::array<uint8_t *, 4> callers = {scratch6a, scratch1a, scratch6b, scratch1b};
    const auto areas = wire::informationScratchAreas(reply.scratch.data());
    for (size_t area = 0; area < callers.size(); ++area) {
        if (callers[area] != nullptr) {
            std::copy_n(areas[area], wire::kInformationScratchSizes[area], callers[area]);
        }
    }
    return reply.result;
}

int32_t BridgeClient::OpenRf(uint8_t *readerAddress, int32_t portIndex) {
    if (readerAddress == nullptr) {
        return RR3036_INVALID_ARGUMENT;
    }
    wire::Reply reply;
    if (!exchange({.call = Call::OpenRf, .readerAddress = *readerAddress, .portIndex = portIndex},
                  reply)) {
        return RR3036_COMM_LOST;
    }
    *readerAddress = reply.readerAddress;
    return reply.result;
}

int32_t BridgeClient::Inventory(uint8_t *readerAddress, uint8_t *inventoryMode,
                                uint8_t *inventoryOption, uint8_t *inventoryBuffer,
                                uint8_t *tagCount, int32_t portIndex) {
    // None is optional: four are read for the request and written from the reply, and the buffer
    // takes the records.
    if (readerAddress == nullptr || inventoryMode == nullptr || inventoryOption == nullptr ||
        inventoryBuffer == nullptr || tagCount == nullptr) {
        return RR3036_INVALID_ARGUMENT;
    }
    wire::Reply reply;
    if (!exchange({.call = Call::Inventory,
                   .readerAddress = *readerAddress,
                   .portIndex = portIndex,
                   .inventoryMode = *inventoryMode,
                   .inventoryOption = *inventoryOption,
                   .tagCount = *tagCount},
                  reply)) {
        return RR3036_COMM_LOST;
    }
    *readerAddress = reply.readerAddress;
    *inventoryMode = reply.inventoryMode;
    *inventoryOption = reply.inventoryOption;
    *tagCount = reply.tagCount;
    // The call carries no buffer length, so inventoryBuffer must have room for all the record
    // bytes of the reply.
    std::copy_n(reply.records.begin(), reply.recordBytes(), inventoryBuffer);
    return reply.result;
}

// With no host running this gives RR3036_COMM_LOST, not success.
int32_t BridgeClient::CloseSpecComPort(int32_t portIndex) {
    wire::Reply reply;
    if (!exchange({.call = Call::CloseSpecComPort, .portIndex = portIndex}, reply)) {
        return RR3036_COMM_LOST;
    }
    return reply.result;
}

}  // namespace rr3036::bridge

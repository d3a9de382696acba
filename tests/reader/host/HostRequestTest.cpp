// rr3036-host spoken to directly: bad requests get error replies and the host
// goes on serving; a DLL that is not there is refused call by call.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "reader/bridge/PosixHostProcess.h"
#include "reader/wire/Wire.h"
#include "tests/reader/host/HostSetup.h"

namespace {

using namespace rr3036::bridge;
using rr3036::Clock;

// Talks to the host process without librr3036 in between. A test calls start() first, then send()
// and reply() in turn; replies are taken in the order in which they arrive.
class HostRequests : public ::testing::Test {
  protected:
    void start(const std::string &dll) {
        host_ = startPosixHost({WINE_RUN, win64Product("rr3036-host.exe"), "--dll", dll});
        ASSERT_NE(host_, nullptr);
    }

    void send(const std::vector<uint8_t> &bytes) {
        ASSERT_EQ(host_->write(bytes, Clock::now() + milliseconds{5000}), HostProcess::Io::Ok);
    }

    // The next reply, which must be to `call`.
    wire::Reply reply(wire::Call call) {
        // One deadline for the whole reply, however many reads it takes.
        const auto deadline = Clock::now() + milliseconds{10000};
        while (true) {
            // Decodes before reading, because an earlier read may already have brought this reply
            // along with the one before it.
            const wire::DecodedReply decoded = wire::decodeReply(received_, call);
            if (decoded.outcome == wire::Outcome::Complete) {
                received_.erase(received_.begin(),
                                received_.begin() + static_cast<long>(decoded.consumed));
                return decoded.reply;
            }
            EXPECT_EQ(decoded.outcome, wire::Outcome::Incomplete);
            std::array<uint8_t, 4096> chunk{};
            size_t got = 0;
            // Bytes that can never become a reply end the wait here, without another read.
            if (decoded.outcome != wire::Outcome::Incomplete ||
                host_->readSome(chunk, got, deadline) != HostProcess::Io::Ok) {
                ADD_FAILURE() << "no reply";
                return {};
            }
            received_.insert(received_.end(), chunk.begin(),
                             chunk.begin() + static_cast<long>(got));
        }
    }

    std::unique_ptr<HostProcess> host_;
    // Bytes read but not yet taken as a reply; what follows one reply is kept for the next call of
    // reply().
    std::vector<uint8_t> received_;
};

TEST_F(HostRequests, BadRequestsGetErrorRepliesAndServingGoesOn) {
    start(win64Product("fake-reader.dll"));
    // A valid request, which also serves as the pattern for the two spoiled ones.
    const std::vector<uint8_t> close =
        wire::encode(wire::Request{.call = wire::Call::CloseSpecComPort, .portIndex = 3});
    std::vector<uint8_t> unknownCall = close;
    // Byte 3 of the header names the call.
    unknownCall[3] = 0x77;
    std::vector<uint8_t> oversized = close;
    // Bytes 4 and 5 hold the length, low byte first: 0x00 + 0x10 * 256 = 4096.
    oversized[4] = 0x00;
    oversized[5] = 0x10;  // 4096 bytes follow
    oversized.resize(wire::kHeaderSize + 0x1000, 'R');

    send({'n', 'o', 'i', 's', 'e'});
    // Noise names no call, so its error reply carries call 0; the two refusals after it carry the
    // call byte of their request.
    EXPECT_EQ(reply(wire::Call{0}).status, wire::HostStatus::MalformedRequest);
    send(unknownCall);
    EXPECT_EQ(reply(wire::Call{0x77}).status, wire::HostStatus::MalformedRequest);
    send(oversized);
    EXPECT_EQ(reply(wire::Call::CloseSpecComPort).status, wire::HostStatus::MalformedRequest);

    send(close);
    const wire::Reply closed = reply(wire::Call::CloseSpecComPort);
    EXPECT_EQ(closed.status, wire::HostStatus::Called);
    EXPECT_EQ(closed.result, RR3036_OK);
}

// However the host's reads split it, and whatever `R`s it holds, a run of
// bytes that is no request gets one error reply.
TEST_F(HostRequests, ARunOfNoiseGetsOneErrorReply) {
    start(win64Product("fake-reader.dll"));
    std::vector<uint8_t> noise;
    // Makes 5000 pairs, RxRHRxRH and so on: 10000 bytes, sent below in ten writes of 1000. The
    // length must stay a multiple of 1000, or the last piece would run past the end.
    for (int i = 0; i < 5000; ++i) {
        noise.insert(noise.end(), {'R', static_cast<uint8_t>(i % 2 == 0 ? 'x' : 'H')});
    }
    for (size_t sent = 0; sent < noise.size(); sent += 1000) {
        send({noise.begin() + static_cast<long>(sent),
              noise.begin() + static_cast<long>(sent + 1000)});
    }
    // A valid request marks the end of the noise: its reply must come straight after the single
    // error reply.
    send(wire::encode(wire::Request{.call = wire::Call::CloseSpecComPort, .portIndex = 3}));
    EXPECT_EQ(reply(wire::Call{0}).status, wire::HostStatus::MalformedRequest);
    EXPECT_EQ(reply(wire::Call::CloseSpecComPort).status, wire::HostStatus::Called)
        << "the noise was answered more than once";
}

// The host starts even without the DLL and reports it in the reply to a call; the second attempt
// shows that it is still serving after the first refusal.
TEST_F(HostRequests, MissingDllIsRefusedCallByCall) {
    start(win64Product("no-such-reader.dll"));
    for (int attempt = 0; attempt < 2; ++attempt) {
        send(wire::encode(wire::Request{.call = wire::Call::AutoOpenComPort}));
        EXPECT_EQ(reply(wire::Call::AutoOpenComPort).status, wire::HostStatus::LibraryMissing);
    }
}

}  // namespace

// The host's side of the protocol against a peer that sends whatever the test
// scripts: damaged, partial, foreign or endless replies.
#include <gtest/gtest.h>

#include <poll.h>

#include <array>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "reader/common/Timeouts.h"
#include "reader/emulator/PseudoTerminal.h"
#include "reader/include/cRR3036_Head.h"
#include "reader/lib/ReaderCommands.h"
#include "reader/lib/ReaderLink.h"
#include "reader/lib/SerialLine.h"
#include "reader/protocol/FrameEncoder.h"
#include "reader/protocol/FrameReader.h"
#include "reader/protocol/Messages.h"

namespace {

using rr3036::protocol::Command;
using rr3036::protocol::encodeFrame;
using rr3036::protocol::Frame;
using Bytes = std::vector<uint8_t>;

// Joins the parts in order into one stream, so that noise and reply reach the link with no gap
// between them.
Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes &part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

using Milliseconds = std::chrono::milliseconds;
using rr3036::Clock;

// Some bytes, sent after a pause.
struct Burst {
    Bytes bytes;
    // Slept through in full before the bytes are sent, even when the peer has been told to stop,
    // so long pauses also hold up the peer's destructor.
    Milliseconds pauseBefore{0};
};

// Waits for one request on the pseudo-terminal and answers it with the
// scripted bursts, each in pieces of `piece` bytes; or, with `endless`, keeps
// sending them until told to stop or until a long while has passed (so that a
// call that never ends fails its test instead of hanging it).
class ScriptedPeer {
  public:
    // The thread starts at once and keeps a reference to the line, which must therefore outlive
    // the peer. The bursts are moved into the thread's own closure. piece must be above 0, because
    // a write of 0 bytes would never get through a burst.
    ScriptedPeer(rr3036::emulator::PseudoTerminal &line, std::vector<Burst> bursts, size_t piece,
                 bool endless = false)
        : thread_([this, &line, bursts = std::move(bursts), piece, endless] {
              serve(line, bursts, piece, endless);
          }) {}
    // Wraps a single answer as one burst without a pause.
    ScriptedPeer(rr3036::emulator::PseudoTerminal &line, Bytes answer, size_t piece,
                 bool endless = false)
        : ScriptedPeer(line, std::vector<Burst>{{std::move(answer)}}, piece, endless) {}
    // Tells the thread to stop and waits for it, so nothing more is written to the line once the
    // peer is gone. The join is required: destroying a std::thread that is still joinable ends the
    // program.
    ~ScriptedPeer() {
        stop_ = true;
        thread_.join();
    }
    // The thread works on this very object, so a copy would have no meaning.
    ScriptedPeer(const ScriptedPeer &) = delete;
    ScriptedPeer &operator=(const ScriptedPeer &) = delete;

  private:
    static constexpr auto kLongWhile = std::chrono::seconds(15);

    void serve(rr3036::emulator::PseudoTerminal &line, const std::vector<Burst> &bursts,
               size_t piece, bool endless) {
        rr3036::protocol::FrameReader requests;
        std::array<uint8_t, 256> buffer{};
        // Answers only after a whole request has been read, so a scripted reply cannot be on the
        // line before its request. If no request comes, stop_ ends the wait.
        while (!stop_ && !requests.next()) {
            pollfd entry{.fd = line.fd(), .events = POLLIN, .revents = 0};
            // Waits 10 ms at most, so that stop_ is looked at again soon.
            poll(&entry, 1, 10);
            requests.feed(line.read(buffer));
        }
        const auto giveUp = Clock::now() + kLongWhile;
        // The script is played once in any case; only with endless is it repeated. The time
        // allowed counts from the request, not from the start of the thread.
        do {
            for (const Burst &burst : bursts) {
                std::this_thread::sleep_for(burst.pauseBefore);
                const Bytes &answer = burst.bytes;
                for (size_t at = 0; at < answer.size() && !stop_;) {
                    const size_t count = std::min(piece, answer.size() - at);
                    // Moves on by what the line accepted, which may be less than was offered. With
                    // piece 3, ten bytes go out as 3, 3, 3 and 1. stop_ is checked before each
                    // piece, because an endless peer usually still has bytes left when the call is
                    // over.
                    at += line.write(std::span(answer).subspan(at, count));
                }
            }
        } while (endless && !stop_ && Clock::now() < giveUp);
    }

    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// Connects a real ReaderLink to one end of a pseudo-terminal, while the test's ScriptedPeer plays
// the reader on the other. No emulator is involved, so a test decides every byte of the reply.
class ReaderLinkTest : public ::testing::Test {
  protected:
    ReaderLinkTest() {
        rr3036::OpenFailure failure{};
        auto line = rr3036::openSerialLine(pty.path(), failure);
        if (!line) {
            // ASSERT cannot be used in a constructor, because it returns from the function.
            // GoogleTest reports the exception as a failed test.
            throw std::runtime_error("cannot open " + pty.path());
        }
        link = std::make_unique<rr3036::ReaderLink>(std::move(line));
        // Most tests here never ask for reader information, so the limit is set by hand.
        // kInventoryBound is worked out from the same value and the two must agree.
        link->setInventoryTimeLimit(kReaderLimit);
    }

    // The peer is running before the request goes out and is joined on return. took is stored
    // before that join, so it covers runInventory() alone. The default piece of 4096 bytes is more
    // than a full field's reply of 2304, so replies go out in one write unless a test asks
    // otherwise.
    int32_t inventoryAgainst(std::vector<Burst> bursts, size_t piece = 4096, bool endless = false) {
        ScriptedPeer peer(pty, std::move(bursts), piece, endless);
        const auto start = Clock::now();
        const int32_t result = rr3036::runInventory(*link, 0x00, records, tagCount);
        took = std::chrono::duration_cast<Milliseconds>(Clock::now() - start);
        return result;
    }
    int32_t inventoryAgainst(Bytes answer, size_t piece = 4096, bool endless = false) {
        return inventoryAgainst(std::vector<Burst>{{std::move(answer)}}, piece, endless);
    }

    static constexpr auto kReaderLimit = Milliseconds(500);
    static constexpr auto kInventoryBound = rr3036::inventoryBound(kReaderLimit);
    // Only for a loaded machine: a call that overran its bound by this much is caught.
    static constexpr auto kSlack = Milliseconds(700);

    Milliseconds took{0};

    // Declared before link, so it exists when the constructor opens its path and is destroyed only
    // after the link has let go of the line.
    rr3036::emulator::PseudoTerminal pty;
    std::unique_ptr<rr3036::ReaderLink> link;
    std::array<uint8_t, RR3036_MAX_TAGS * RR3036_RECORD_SIZE> records{};
    uint8_t tagCount = 0;
};

// Encodes a well-formed frame with a matching CRC. Tests that need a damaged one change the bytes
// afterwards.
Bytes inventoryReply(uint8_t address, Bytes payload, uint8_t status = 0) {
    return encodeFrame(Frame{.address = address,
                             .command = static_cast<uint8_t>(Command::Inventory),
                             .status = status,
                             .payload = std::move(payload)});
}

// An inventory payload: the count 1, then one nine-byte record made of DSFID 0x12 and a UID of 1
// to 8.
const Bytes kOneTag = {1, 0x12, 1, 2, 3, 4, 5, 6, 7, 8};

TEST_F(ReaderLinkTest, ReplyInSmallPiecesIsAssembled) {
    // The frame has 18 bytes (6 header, 10 payload, 2 CRC), so it arrives in six pieces and even
    // the header is split.
    EXPECT_EQ(inventoryAgainst(inventoryReply(0x00, kOneTag), 3), RR3036_OK);
    EXPECT_EQ(tagCount, 1);
    // The first byte stored is the DSFID, not the count: the count goes to tagCount and is left
    // out of the records.
    EXPECT_EQ(records[0], 0x12);
    EXPECT_EQ(records[8], 8);
}

TEST_F(ReaderLinkTest, FaultyRepliesGiveTheirResultCode) {
    Bytes badCrc = inventoryReply(0x00, kOneTag);
    // Flips the last byte, which belongs to the CRC, and leaves the header and the payload intact.
    badCrc.back() ^= 0xFF;
    // Only a header, claiming a length of 0xFFFF. It must be refused for the length itself, as the
    // bytes it announces never come.
    const Bytes oversized = {0xA5, 0xFF, 0xFF, 0x00, 0x01, 0x00};
    const Bytes otherCommand =
        encodeFrame(Frame{.address = 0x00,
                          .command = static_cast<uint8_t>(Command::RfControl),
                          .status = 0,
                          .payload = {}});
    struct Case {
        const char *name;
        Bytes answer;
        int32_t result;
    };
    // The cases run one after another on the same link, so whatever a bad reply leaves behind must
    // not spoil the next case. "Half a frame" keeps 7 of 18 bytes: the header and the count.
    const std::vector<Case> cases = {
        {"CRC damaged", badCrc, RR3036_CRC_ERROR},
        {"oversized length", oversized, RR3036_BAD_FRAME},
        {"reply to another command", otherCommand, RR3036_BAD_FRAME},
        {"another reader's address", inventoryReply(0x07, kOneTag), RR3036_WRONG_ADDRESS},
        {"count disagrees with the records",
         inventoryReply(0x00, {2, 0x12, 1, 2, 3, 4, 5, 6, 7, 8}), RR3036_BAD_FRAME},
        {"empty payload with status 0", inventoryReply(0x00, {}), RR3036_BAD_FRAME},
        {"nothing", {}, RR3036_COMM_LOST},
        {"half a frame", Bytes(badCrc.begin(), badCrc.begin() + 7), RR3036_COMM_LOST},
        {"reader ended without a tag", inventoryReply(0x00, {}, 0x0B), RR3036_INVENTORY_ABORTED},
        {"reader found the request malformed", inventoryReply(0x00, {}, 0x32), RR3036_BAD_FRAME},
        {"reader did not know the command", inventoryReply(0x00, {}, 0x33), RR3036_UNKNOWN_COMMAND},
        {"a status the protocol does not name", inventoryReply(0x00, {}, 0x1F), 0x1F},
    };
    for (const Case &entry : cases) {
        SCOPED_TRACE(entry.name);
        // Set again for each case; no reply here carries 0x77 tags, so any write to the count
        // would show.
        tagCount = 0x77;
        EXPECT_EQ(inventoryAgainst(entry.answer), entry.result);
        EXPECT_EQ(tagCount, 0x77) << "the count is written only on success";
    }
}

// Noise with a start byte every few bytes and lengths that fit, as a line
// that picks up interference sends it.
Bytes babble(size_t size) {
    Bytes noise(size);
    // A fixed seed gives the same noise on each run, so a failure can be repeated. The arithmetic
    // wraps at 32 bits, which is well defined for unsigned values.
    uint32_t state = 12345;
    for (size_t i = 0; i < size; ++i) {
        state = state * 1103515245 + 12345;
        // Takes bits 16 to 23, since the lowest bits of such a generator repeat after a short
        // cycle.
        noise[i] = static_cast<uint8_t>(state >> 16);
        // Each group of seven bytes opens like a frame: a start byte, a random low length byte,
        // then a high length byte cut down to 0 to 7. The lengths are thus believable, and a frame
        // reader keeps waiting for bodies instead of rejecting each header at once.
        if (i % 7 == 0) {
            noise[i] = rr3036::protocol::kStartOfFrame;
        } else if (i % 7 == 2) {
            noise[i] &= 0x07;  // a length's high byte: at most 2047
        }
    }
    return noise;
}

TEST_F(ReaderLinkTest, ALineThatNeverStopsSendingStillEndsTheCallInTime) {
    const int32_t result = inventoryAgainst(babble(64 * 1024), 64 * 1024, true);
    // Bytes did arrive, so the result names what was wrong with them rather than lost
    // communication. Which of the two it is depends on where the noise was cut off.
    EXPECT_TRUE(result == RR3036_CRC_ERROR || result == RR3036_BAD_FRAME) << result;
    EXPECT_LT(took, kInventoryBound + kSlack);
}

// A line with noise always waiting whose readSome never reaches its
// deadline: the link must keep its bound by itself. It falls quiet after a
// long while, so that a link without a bound fails instead of hanging.
class EndlessNoiseLine final : public rr3036::SerialLine {
  public:
    // Accepts the request without sending it anywhere; the noise does not depend on it.
    Io write(std::span<const uint8_t>, Clock::time_point) override { return Io::Ok; }
    // Ignores the deadline it is given and returns at once with up to 512 bytes, the same ones on
    // each call. A link that left timekeeping to the line would go on reading.
    Io readSome(std::span<uint8_t> buffer, size_t &received, Clock::time_point) override {
        if (Clock::now() > fallsQuietAt_) {
            received = 0;
            return Io::TimedOut;
        }
        received = std::min(buffer.size(), noise_.size());
        std::copy_n(noise_.begin(), received, buffer.begin());
        return Io::Ok;
    }
    // Nothing can be thrown away, since the line has more noise ready at once.
    void discardInput() override {}

  private:
    const Bytes noise_ = babble(512);
    const Clock::time_point fallsQuietAt_ = Clock::now() + std::chrono::seconds(15);
};

TEST(ReaderLinkBoundTest, TheLinkKeepsItsBoundWhileBytesAreAlwaysWaiting) {
    rr3036::ReaderLink link(std::make_unique<EndlessNoiseLine>());
    link.setInventoryTimeLimit(Milliseconds(500));
    std::array<uint8_t, RR3036_MAX_TAGS * RR3036_RECORD_SIZE> records{};
    uint8_t tagCount = 0;
    const auto start = Clock::now();
    EXPECT_NE(rr3036::runInventory(link, 0x00, records, tagCount), RR3036_OK);
    // The bound is added up from its parts: the reader's limit, the time the largest frame takes
    // on the line, and the margin. A change to inventoryBound() alone therefore does not move it.
    const auto bound = Milliseconds(500) +
                       rr3036::protocol::lineTime(rr3036::protocol::kLargestFrame) +
                       rr3036::kReplyMargin;
    EXPECT_LT(Clock::now() - start, bound + Milliseconds(700));
}

TEST(TermiosLineTest, ReadSomeReturnsAtItsDeadlineWhileBytesKeepComing) {
    rr3036::emulator::PseudoTerminal pty;
    rr3036::OpenFailure failure{};
    const auto line = rr3036::openSerialLine(pty.path(), failure);
    // Has to come before the thread starts: an ASSERT that returned past a running std::thread
    // would end the whole program.
    ASSERT_TRUE(line);
    std::atomic<bool> stop{false};
    // Uses pty and stop by reference, so it must be joined before they go out of scope. The 15
    // seconds end it even if readSome() never returns.
    std::thread babbler([&] {
        const Bytes noise = babble(4096);
        const auto giveUp = Clock::now() + std::chrono::seconds(15);
        while (!stop && Clock::now() < giveUp) {
            pty.write(noise);
        }
    });
    const auto start = Clock::now();
    const auto deadline = start + Milliseconds(200);
    std::array<uint8_t, 64> buffer{};
    size_t received = 0;
    size_t total = 0;
    // Slower than the sender, as a busy caller is: bytes are always waiting.
    while (line->readSome(buffer, received, deadline) == rr3036::SerialLine::Io::Ok) {
        total += received;
        std::this_thread::sleep_for(Milliseconds(1));
    }
    // Taken before the join, so the time the sender needs to finish is not counted.
    const auto took = Clock::now() - start;
    stop = true;
    babbler.join();
    // Without this check a line that delivered nothing would pass the time limit below just as
    // well.
    EXPECT_GT(total, 0u) << "the line did send";
    EXPECT_LT(took, Milliseconds(200) + Milliseconds(700));
}

TEST_F(ReaderLinkTest, NoiseThenTheReplyIsAccepted) {
    // Holds two false starts. The first claims 0x7FFF bytes. The second claims a length of 2, but
    // its header is incomplete and would take its missing bytes from the real reply. The link must
    // look for a frame again after each false start and not swallow the reply with it.
    const Bytes noise = {0x00, 0xA5, 0xFF, 0x7F, 0xA5, 0x02, 0x00, 0x00};
    EXPECT_EQ(inventoryAgainst(concat({noise, inventoryReply(0x00, kOneTag)}), 5), RR3036_OK);
    EXPECT_EQ(tagCount, 1);
}

TEST_F(ReaderLinkTest, NoiseThenAPauseThenTheReplyIsAccepted) {
    // A damaged reply must not end the call at once. The link has to keep listening, and the CRC
    // error counts only if no good reply follows in time.
    Bytes badCrc = inventoryReply(0x00, kOneTag);
    badCrc.back() ^= 0xFF;
    // A pause such as a loaded machine makes, well within the reader's limit.
    EXPECT_EQ(inventoryAgainst({{badCrc}, {inventoryReply(0x00, kOneTag), Milliseconds(80)}}),
              RR3036_OK);
    EXPECT_EQ(tagCount, 1);
}

TEST_F(ReaderLinkTest, AReplyThatStopsHalfwayIsLostWithinTheBound) {
    Bytes fullField = {255};
    for (int tag = 0; tag < 255; ++tag) {
        // Skips the count byte of kOneTag, so that only its nine-byte record is repeated. The
        // payload becomes 1 + 255 * 9 = 2296 bytes.
        fullField.insert(fullField.end(), kOneTag.begin() + 1, kOneTag.end());
    }
    Bytes reply = inventoryReply(0x00, fullField);
    // The frame has 2304 bytes and 1152 of them are sent. The header announces the full length, so
    // the link goes on waiting for the rest.
    reply.resize(reply.size() / 2);
    EXPECT_EQ(inventoryAgainst(reply), RR3036_COMM_LOST);
    EXPECT_GE(took, kReaderLimit) << "the reader is given its whole limit";
    EXPECT_LT(took, kInventoryBound + kSlack);
}

TEST_F(ReaderLinkTest, ReaderInformationLeavesTheAnsweringAddressAndTheReadersLimit) {
    // The last byte, 12, is the inventory time limit in units of 100 ms, which gives the 1200 ms
    // expected below.
    const Bytes information = {1, 0, 0x15, 1, 20, 12};
    ScriptedPeer peer(pty,
                      encodeFrame(Frame{.address = 0x2C,
                                        .command = static_cast<uint8_t>(Command::ReaderInformation),
                                        .status = 0,
                                        .payload = information}),
                      4096);
    // Asked by broadcast, so a reply from any address is accepted, and the call replaces the value
    // with the one that answered.
    uint8_t address = RR3036_BROADCAST_ADDRESS;
    rr3036::protocol::ReaderInformation received{};
    ASSERT_EQ(rr3036::readReaderInformation(*link, address, received), RR3036_OK);
    EXPECT_EQ(address, 0x2C);
    EXPECT_TRUE(std::equal(information.begin(), information.end(), received.begin()));
    // The fixture had set 500 ms, so this value can only have come from the reply.
    EXPECT_EQ(link->inventoryTimeLimit(), Milliseconds(1200));
}

}  // namespace

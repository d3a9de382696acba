// The host's side of the protocol against a peer that sends whatever the test
// scripts: damaged, partial, foreign or endless replies.
#include <gtest/gtest.h>

#include <poll.h>

#include <array>
#include <atomic>
#include <thread>
#include <vector>

#include "FrameEncoder.h"
#include "FrameReader.h"
#include "Messages.h"
#include "PseudoTerminal.h"
#include "ReaderCommands.h"
#include "ReaderLink.h"
#include "SerialLine.h"
#include "cRR3036_Head.h"

namespace {

using rr3036::protocol::Command;
using rr3036::protocol::encodeFrame;
using rr3036::protocol::Frame;
using Bytes = std::vector<uint8_t>;

Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes &part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// Waits for one request on the pseudo-terminal and answers it with the
// scripted bytes, in pieces of `piece` bytes; or, with `endless`, keeps
// sending them until told to stop.
class ScriptedPeer {
  public:
    ScriptedPeer(rr3036::emulator::PseudoTerminal &line, Bytes answer, size_t piece,
                 bool endless = false)
        : thread_([this, &line, answer = std::move(answer), piece, endless] {
              serve(line, answer, piece, endless);
          }) {}
    ~ScriptedPeer() {
        stop_ = true;
        thread_.join();
    }
    ScriptedPeer(const ScriptedPeer &) = delete;
    ScriptedPeer &operator=(const ScriptedPeer &) = delete;

  private:
    void serve(rr3036::emulator::PseudoTerminal &line, const Bytes &answer, size_t piece,
               bool endless) {
        rr3036::protocol::FrameReader requests;
        std::array<uint8_t, 256> buffer{};
        while (!stop_ && !requests.next()) {
            pollfd entry{.fd = line.fd(), .events = POLLIN, .revents = 0};
            poll(&entry, 1, 10);
            requests.feed(line.read(buffer));
        }
        do {
            for (size_t at = 0; at < answer.size() && !stop_;) {
                const size_t count = std::min(piece, answer.size() - at);
                at += line.write(std::span(answer).subspan(at, count));
            }
        } while (endless && !stop_);
    }

    std::atomic<bool> stop_{false};
    std::thread thread_;
};

class ReaderLinkTest : public ::testing::Test {
  protected:
    ReaderLinkTest() {
        rr3036::OpenFailure failure{};
        auto line = rr3036::openSerialLine(pty.path(), failure);
        if (!line) {
            throw std::runtime_error("cannot open " + pty.path());
        }
        link = std::make_unique<rr3036::ReaderLink>(std::move(line));
    }

    int32_t inventoryAgainst(Bytes answer, size_t piece = 4096, bool endless = false) {
        ScriptedPeer peer(pty, std::move(answer), piece, endless);
        return rr3036::runInventory(*link, 0x00, records, tagCount);
    }

    rr3036::emulator::PseudoTerminal pty;
    std::unique_ptr<rr3036::ReaderLink> link;
    std::array<uint8_t, RR3036_MAX_TAGS * RR3036_RECORD_SIZE> records{};
    uint8_t tagCount = 0;
};

Bytes inventoryReply(uint8_t address, Bytes payload, uint8_t status = 0) {
    return encodeFrame(Frame{.address = address,
                             .command = static_cast<uint8_t>(Command::Inventory),
                             .status = status,
                             .payload = std::move(payload)});
}

const Bytes kOneTag = {1, 0x12, 1, 2, 3, 4, 5, 6, 7, 8};

TEST_F(ReaderLinkTest, ReplyInSmallPiecesIsAssembled) {
    EXPECT_EQ(inventoryAgainst(inventoryReply(0x00, kOneTag), 3), RR3036_OK);
    EXPECT_EQ(tagCount, 1);
    EXPECT_EQ(records[0], 0x12);
    EXPECT_EQ(records[8], 8);
}

TEST_F(ReaderLinkTest, FaultyRepliesGiveTheirResultCode) {
    Bytes badCrc = inventoryReply(0x00, kOneTag);
    badCrc.back() ^= 0xFF;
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
        {"reader status", inventoryReply(0x00, {}, RR3036_INVENTORY_ABORTED),
         RR3036_INVENTORY_ABORTED},
    };
    for (const Case &entry : cases) {
        SCOPED_TRACE(entry.name);
        tagCount = 0x77;
        EXPECT_EQ(inventoryAgainst(entry.answer), entry.result);
        EXPECT_EQ(tagCount, 0x77) << "the count is written only on success";
    }
}

TEST_F(ReaderLinkTest, EndlessNoiseStillEndsTheCall) {
    EXPECT_EQ(
        inventoryAgainst(Bytes{0xA5, 0x01, 0x00, 0x00, 0x01, 0x00, 0x00, 0x12, 0x34}, 9, true),
        RR3036_CRC_ERROR);
}

TEST_F(ReaderLinkTest, NoiseThenTheReplyIsAccepted) {
    const Bytes noise = {0x00, 0xA5, 0xFF, 0x7F, 0xA5, 0x02, 0x00, 0x00};
    EXPECT_EQ(inventoryAgainst(concat({noise, inventoryReply(0x00, kOneTag)}), 5), RR3036_OK);
    EXPECT_EQ(tagCount, 1);
}

TEST_F(ReaderLinkTest, ReaderInformationLeavesTheAnsweringAddress) {
    const Bytes information = {1, 0, 0x15, 1, 20, 5};
    ScriptedPeer peer(pty,
                      encodeFrame(Frame{.address = 0x2C,
                                        .command = static_cast<uint8_t>(Command::ReaderInformation),
                                        .status = 0,
                                        .payload = information}),
                      4096);
    uint8_t address = rr3036::protocol::kBroadcastAddress;
    rr3036::protocol::ReaderInformation received{};
    ASSERT_EQ(rr3036::readReaderInformation(*link, address, received), RR3036_OK);
    EXPECT_EQ(address, 0x2C);
    EXPECT_TRUE(std::equal(information.begin(), information.end(), received.begin()));
}

}  // namespace

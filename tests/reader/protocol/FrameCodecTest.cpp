/*
 * Checks the frame codec from both ends: encodeFrame against bytes laid out by hand, FrameReader
 * against encoded frames, damaged frames and noise, and the CRC functions on their own. The reader
 * tests feed bytes, take frames with next(), and then look at what faults() or longestAnnounced()
 * report. A reader carries its bytes and findings from one feed to the next until clear(), so each
 * case in a loop gets a fresh one. sampleFrame() and damagedCases() supply the input that several
 * tests share.
 */
#include <gtest/gtest.h>

#include <span>
#include <string_view>
#include <vector>

#include "reader/protocol/Crc16.h"
#include "reader/protocol/Frame.h"
#include "reader/protocol/FrameEncoder.h"
#include "reader/protocol/FrameReader.h"

namespace {

using rr3036::protocol::encodeFrame;
using rr3036::protocol::Frame;
using rr3036::protocol::FrameReader;
using rr3036::protocol::kMaxPayload;
using rr3036::protocol::kStartOfFrame;

using Bytes = std::vector<uint8_t>;

// Its three payload bytes make 11 bytes when encoded: 6 of header, 3 of payload and 2 of CRC.
Frame sampleFrame() {
    return Frame{.address = 0x0A, .command = 0x01, .status = 0x00, .payload = {0x01, 0x12, 0xA5}};
}

Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes &part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

std::vector<Frame> decodeAll(FrameReader &reader) {
    std::vector<Frame> frames;
    // One feed may complete several frames, so next() is called until it returns nothing.
    while (auto frame = reader.next()) {
        frames.push_back(*frame);
    }
    return frames;
}

TEST(Crc16Test, MatchesTheCcittFalseCheckValue) {
    const std::string_view check = "123456789";
    // The view's length leaves out the literal's closing NUL, so exactly nine bytes go into the
    // CRC.
    const Bytes bytes(check.begin(), check.end());
    EXPECT_EQ(rr3036::protocol::crc16(bytes), 0x29B1);
}

TEST(Crc16Test, AStretchsCrcFromTheRegistersAtItsEndsIsItsCrc) {
    Bytes stream(3000);
    // A fixed seed gives the same stream on every run; the unsigned arithmetic below wraps modulo
    // 2^32, which is well defined.
    uint32_t state = 7;
    for (uint8_t &byte : stream) {
        state = state * 1103515245 + 12345;
        byte = static_cast<uint8_t>(state >> 16);
    }
    // registers[i] is the CRC register before byte i, so 3000 bytes give 3001 entries. It starts
    // at 0 because a stretch's CRC must follow from the registers at its two ends, whatever came
    // before.
    std::vector<uint16_t> registers = {0};
    for (uint8_t byte : stream) {
        registers.push_back(rr3036::protocol::crc16Step(registers.back(), byte));
    }
    // Pairs of start and length: an empty stretch, some from the start or the middle, and one from
    // 696 that ends with the stream and so uses the last register, registers[3000].
    const std::vector<std::pair<size_t, size_t>> stretches = {
        {0, 0}, {0, 9}, {1, 5}, {17, 301}, {100, 2301}, {3000 - 2304, 2304}};
    for (const auto &[from, length] : stretches) {
        SCOPED_TRACE(testing::Message() << from << "+" << length);
        const auto stretch = std::span(stream).subspan(from, length);
        EXPECT_EQ(
            rr3036::protocol::crc16OfStretch(registers[from], registers[from + length], length),
            rr3036::protocol::crc16(stretch));
    }
}

TEST(FrameEncoderTest, LaysOutHeaderPayloadAndLittleEndianCrc) {
    const Bytes bytes =
        encodeFrame(Frame{.address = 0xFF, .command = 0x21, .status = 0, .payload = {}});
    // The CRC covers the length, address, command and status but not the start byte, which is why
    // only five bytes stand here.
    const uint16_t crc = rr3036::protocol::crc16(Bytes{0x00, 0x00, 0xFF, 0x21, 0x00});
    EXPECT_EQ(bytes, (Bytes{kStartOfFrame, 0x00, 0x00, 0xFF, 0x21, 0x00,
                            static_cast<uint8_t>(crc & 0xFF), static_cast<uint8_t>(crc >> 8)}));
}

TEST(FrameEncoderTest, RefusesAnOversizedPayload) {
    Frame frame = sampleFrame();
    // One byte over the limit is the smallest payload to be refused; the round trip below covers
    // the limit itself.
    frame.payload.assign(kMaxPayload + 1, 0);
    EXPECT_THROW(encodeFrame(frame), std::length_error);
}

TEST(FrameRoundTripTest, EveryFrameComesBackAsSent) {
    // The payloads run from empty to the largest allowed, and the last frame repeats one value
    // through all its fields, so nothing but position tells them apart.
    const std::vector<Frame> frames = {
        Frame{.address = 0x00, .command = 0x21, .status = 0x00, .payload = {}},
        Frame{.address = 0xFF, .command = 0x22, .status = 0x00, .payload = {0x01}},
        Frame{.address = 0x0A, .command = 0x01, .status = 0x0E, .payload = {}},
        sampleFrame(),
        Frame{
            .address = 0xA5, .command = 0xA5, .status = 0xA5, .payload = Bytes(kMaxPayload, 0xA5)},
    };
    for (const Frame &frame : frames) {
        SCOPED_TRACE(frame.payload.size());
        FrameReader reader;
        reader.feed(encodeFrame(frame));
        const auto decoded = reader.next();
        // ASSERT leaves the test here when there is no frame, before the empty optional would be
        // dereferenced.
        ASSERT_TRUE(decoded);
        EXPECT_EQ(*decoded, frame);
        EXPECT_FALSE(reader.next());
        EXPECT_FALSE(reader.faults().any());
    }
}

TEST(FrameRoundTripTest, FramesArrivingByteByByteAndBackToBack) {
    Frame second = sampleFrame();
    // A different status tells the two frames apart, so a repeated or swapped one would fail the
    // comparison.
    second.status = 0x0B;
    const Bytes stream = concat({encodeFrame(sampleFrame()), encodeFrame(second)});
    FrameReader reader;
    std::vector<Frame> frames;
    for (uint8_t byte : stream) {
        reader.feed(Bytes{byte});
        for (const Frame &frame : decodeAll(reader)) {
            frames.push_back(frame);
        }
    }
    EXPECT_EQ(frames, (std::vector<Frame>{sampleFrame(), second}));
}

// Bytes that hold no valid frame, with the faults the reader must report for them. Both flags are
// false where the bytes are merely incomplete or contain no start.
struct DamagedCase {
    const char *name;
    Bytes bytes;
    bool badCrc;
    bool oversized;
};

// Frames without a start byte inside, so that each case shows one fault alone.
std::vector<DamagedCase> damagedCases() {
    const Frame plain{.address = 0x00, .command = 0x01, .status = 0x00, .payload = {0x01, 0x12}};
    Bytes flipped = encodeFrame(plain);
    // The payload begins at index 6, after the start byte, two length bytes, address, command and
    // status, so index 7 is its second byte: 0x12 becomes 0x13.
    flipped[7] ^= 0x01;
    Bytes badTrailer = encodeFrame(plain);
    badTrailer.back() ^= 0x80;
    Bytes truncated = encodeFrame(plain);
    // Without its last CRC byte the frame is only unfinished, which is not a fault: the byte could
    // still arrive.
    truncated.pop_back();
    const uint16_t tooLong = kMaxPayload + 1;
    Bytes oversized = {kStartOfFrame,
                       static_cast<uint8_t>(tooLong & 0xFF),
                       static_cast<uint8_t>(tooLong >> 8),
                       0x00,
                       0x01,
                       0x00};
    // Adds the whole announced payload and two CRC bytes, so that the length alone is wrong and
    // the reader is not just short of input.
    oversized.resize(oversized.size() + tooLong + 2, 0x00);
    return {
        {"payload bit flipped", flipped, true, false},
        {"CRC damaged", badTrailer, true, false},
        {"last byte missing", truncated, false, false},
        {"header only", Bytes{kStartOfFrame, 0x03}, false, false},
        {"length beyond the largest payload", oversized, false, true},
        {"noise without a start byte", Bytes{0x00, 0x13, 0x5A, 0xFF}, false, false},
    };
}

TEST(FrameReaderTest, DamagedInputYieldsNoFrameAndNamesTheFault) {
    for (const DamagedCase &damaged : damagedCases()) {
        SCOPED_TRACE(damaged.name);
        FrameReader reader;
        reader.feed(damaged.bytes);
        EXPECT_FALSE(reader.next());
        EXPECT_EQ(reader.faults().badCrc, damaged.badCrc);
        EXPECT_EQ(reader.faults().oversized, damaged.oversized);
    }
}

// The damage may run into the good frame: after "header only", the frame's own start byte falls
// where the high byte of the length belongs. The reader must therefore look for a start again
// inside a candidate it has given up.
TEST(FrameReaderTest, FindsTheFrameBehindAnyNoise) {
    const Bytes frame = encodeFrame(sampleFrame());
    for (const DamagedCase &noise : damagedCases()) {
        SCOPED_TRACE(noise.name);
        FrameReader reader;
        reader.feed(concat({noise.bytes, frame}));
        const auto decoded = reader.next();
        ASSERT_TRUE(decoded);
        EXPECT_EQ(*decoded, sampleFrame());
    }
}

TEST(FrameReaderTest, StartByteClaimingMoreThanFollowsDoesNotSwallowTheFrame) {
    FrameReader reader;
    // The stray start announces 0x40 payload bytes, 6 + 64 + 2 = 72 in all, but only 14 bytes
    // arrive. The real frame must come out without waiting for the rest.
    reader.feed(concat({Bytes{kStartOfFrame, 0x40, 0x00}, encodeFrame(sampleFrame())}));
    const auto decoded = reader.next();
    ASSERT_TRUE(decoded);
    EXPECT_EQ(*decoded, sampleFrame());
}

TEST(FrameReaderTest, TellsTheLongestFrameAnnouncedButNotAnOversizedOne) {
    FrameReader reader;
    EXPECT_EQ(reader.longestAnnounced(), 0u);
    reader.feed(Bytes{0x00, kStartOfFrame, 0xFF, 0xFF});  // oversized: not believed
    EXPECT_FALSE(reader.next());
    EXPECT_EQ(reader.longestAnnounced(), 0u);
    const auto largest = static_cast<uint16_t>(kMaxPayload);
    // The start byte and both length bytes are enough to announce a frame, though most of it has
    // not arrived.
    reader.feed(Bytes{kStartOfFrame, static_cast<uint8_t>(largest & 0xFF),
                      static_cast<uint8_t>(largest >> 8), 0x00});
    EXPECT_FALSE(reader.next());
    EXPECT_EQ(reader.longestAnnounced(), 6 + kMaxPayload + 2);
    // A shorter frame behind it is still found, and the longest stays.
    reader.feed(encodeFrame(sampleFrame()));
    EXPECT_EQ(decodeAll(reader), std::vector<Frame>{sampleFrame()});
    EXPECT_EQ(reader.longestAnnounced(), 6 + kMaxPayload + 2);
    reader.clear();
    EXPECT_EQ(reader.longestAnnounced(), 0u);
}

TEST(FrameReaderTest, ClearForgetsBytesAndFaults) {
    FrameReader reader;
    Bytes damaged = encodeFrame(sampleFrame());
    damaged.back() ^= 1;
    reader.feed(damaged);
    // Leaves an unfinished frame behind the damaged one; if clear() kept it, its bytes would run
    // into the frame fed later.
    reader.feed(Bytes{kStartOfFrame, 0x03, 0x00});
    EXPECT_FALSE(reader.next());
    // Makes sure there is a fault to forget, or the check after clear() would prove nothing.
    ASSERT_TRUE(reader.faults().badCrc);
    reader.clear();
    EXPECT_FALSE(reader.faults().any());
    reader.feed(encodeFrame(sampleFrame()));
    EXPECT_EQ(decodeAll(reader), std::vector<Frame>{sampleFrame()});
}

}  // namespace

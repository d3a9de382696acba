// The framing between the bridge client and rr3036-host.
#include <gtest/gtest.h>

#include <string_view>
#include <utility>
#include <vector>

#include "reader/vendor/ReaderFunctions.h"
#include "reader/wire/Wire.h"

namespace {

using namespace rr3036::bridge::wire;

// Fills the records with 1, 8, 15 and so on, modulo 256, so that a shifted or swapped byte shows.
// Result and tag count must be set before the loop, because recordBytes() depends on both: 4 tags
// with RR3036_OK give 36 bytes.
Reply inventoryReply(uint8_t tags) {
    Reply reply;
    reply.call = Call::Inventory;
    reply.result = RR3036_OK;
    reply.readerAddress = 0x42;
    reply.inventoryMode = RR3036_INVENTORY_MODE;
    reply.tagCount = tags;
    for (size_t i = 0; i < reply.recordBytes(); ++i) {
        reply.records[i] = static_cast<uint8_t>(i * 7 + 1);
    }
    return reply;
}

// At least one reply for each call, plus two error replies. The layout test takes the first three
// by index, so new samples belong behind them.
std::vector<Reply> sampleReplies() {
    Reply opened;
    opened.call = Call::AutoOpenComPort;
    opened.result = RR3036_OK;
    opened.readerAddress = 0x00;
    opened.portIndex = -1;
    opened.scratch = {1, 2, 3, 4};
    Reply information;
    information.call = Call::GetReaderInformation;
    // Four different bytes, so the byte order shows: 78 56 34 12 on the wire.
    information.result = 0x12345678;
    information.readerAddress = 0xFE;
    for (size_t i = 0; i < information.scratch.size(); ++i) {
        information.scratch[i] = static_cast<uint8_t>(0xF0 + i);
    }
    Reply rf;
    rf.call = Call::OpenRf;
    // A negative result must keep its sign: -2 travels as FE FF FF FF.
    rf.result = -2;
    rf.readerAddress = 7;
    Reply noTag = inventoryReply(3);
    noTag.result = RR3036_NO_TAG;  // records only with result 0
    Reply closed;
    closed.call = Call::CloseSpecComPort;
    closed.result = RR3036_INVALID_ARGUMENT;
    return {opened,
            information,
            rf,
            inventoryReply(0),
            inventoryReply(4),
            inventoryReply(255),
            noTag,
            closed,
            errorReply(Call::Inventory, HostStatus::FunctionMissing),
            errorReply(Call::AutoOpenComPort, HostStatus::LibraryMissing)};
}

// One request for each call, taken by index in the layout test, so their order matters. The port
// indexes include -1 and both ends of int32_t, which a wrong width or sign would not survive.
std::vector<Request> sampleRequests() {
    return {{.call = Call::AutoOpenComPort, .readerAddress = 0xFF, .portIndex = -1},
            {.call = Call::GetReaderInformation, .readerAddress = 0x10, .portIndex = 3},
            {.call = Call::OpenRf, .readerAddress = 0x00, .portIndex = 0x7FFFFFFF},
            {.call = Call::Inventory,
             .readerAddress = 0x01,
             .portIndex = 2,
             .inventoryMode = 6,
             .inventoryOption = 0,
             .tagCount = 9},
            {.call = Call::CloseSpecComPort, .portIndex = INT32_MIN}};
}

// Only the fields a call carries survive the trip; the rest keep their defaults.
Reply carried(Reply reply) {
    // Starting from the defaults makes the comparison fail if the decoder fills a field that the
    // message did not carry.
    Reply plain;
    plain.call = reply.call;
    plain.status = reply.status;
    plain.result = reply.result;
    // An error reply ends after status and result, 5 payload bytes in all.
    if (reply.status != HostStatus::Called) {
        return plain;
    }
    // CloseSpecComPort is the one call whose reply has no address.
    if (reply.call != Call::CloseSpecComPort) {
        plain.readerAddress = reply.readerAddress;
    }
    if (reply.call == Call::AutoOpenComPort) {
        plain.portIndex = reply.portIndex;
        // Only the first 4 scratch bytes travel for this call; GetReaderInformation sends the
        // whole array.
        std::copy_n(reply.scratch.begin(), 4, plain.scratch.begin());
    }
    if (reply.call == Call::GetReaderInformation) {
        plain.scratch = reply.scratch;
    }
    if (reply.call == Call::Inventory) {
        plain.inventoryMode = reply.inventoryMode;
        plain.inventoryOption = reply.inventoryOption;
        plain.tagCount = reply.tagCount;
        // With RR3036_NO_TAG recordBytes() is 0, so nothing is copied here, while a tag count of 3
        // still arrives.
        std::copy_n(reply.records.begin(), reply.recordBytes(), plain.records.begin());
    }
    return plain;
}

// docs/reader-host.md, "Framing": each message byte for byte as documented.
TEST(WireLayout, EveryMessageIsLaidOutAsDocumented) {
    using Bytes = std::vector<uint8_t>;
    const std::vector<Request> requests = sampleRequests();
    const std::vector<Reply> replies = sampleReplies();
    Reply noTag = inventoryReply(3);
    noTag.result = RR3036_NO_TAG;
    Reply closed;
    closed.call = Call::CloseSpecComPort;
    closed.result = RR3036_INVALID_ARGUMENT;
    // The expected bytes are literals, because an error made alike in encode and decode would pass
    // the round trips. Each message begins with 'R', 'H', version 1, the call and the payload
    // length, low byte first. The Inventory reply of one tag has length 18: status 1, result 4,
    // then address, mode, option and count 4, and one record of 9.
    const struct {
        const char *what;
        Bytes encoded;
        Bytes documented;
    } cases[] = {
        {"AutoOpenComPort request",
         encode(requests[0]),
         {'R', 'H', 1, 1, 5, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"GetReaderInformation request",
         encode(requests[1]),
         {'R', 'H', 1, 2, 5, 0, 0x10, 3, 0, 0, 0}},
        {"OpenRf request",
         encode(requests[2]),
         {'R', 'H', 1, 3, 5, 0, 0x00, 0xFF, 0xFF, 0xFF, 0x7F}},
        {"Inventory request",
         encode(requests[3]),
         {'R', 'H', 1, 4, 8, 0, 0x01, 6, 0, 9, 2, 0, 0, 0}},
        {"CloseSpecComPort request", encode(requests[4]), {'R', 'H', 1, 5, 4, 0, 0, 0, 0, 0x80}},
        {"AutoOpenComPort reply",
         encode(replies[0]),
         {'R', 'H', 1, 1, 14, 0, 0, 0, 0, 0, 0, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 1, 2, 3, 4}},
        {"GetReaderInformation reply",
         encode(replies[1]),
         {'R',  'H',  1,    2,    20,   0,    0,    0x78, 0x56, 0x34, 0x12, 0xFE, 0xF0,
          0xF1, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF7, 0xF8, 0xF9, 0xFA, 0xFB, 0xFC, 0xFD}},
        {"OpenRf reply", encode(replies[2]), {'R', 'H', 1, 3, 6, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 7}},
        {"Inventory reply of one tag",
         encode(inventoryReply(1)),
         {'R', 'H', 1, 4, 18, 0, 0, 0, 0, 0, 0, 0x42, 6, 0, 1, 1, 8, 15, 22, 29, 36, 43, 50, 57}},
        {"Inventory reply without records",
         encode(noTag),
         {'R', 'H', 1, 4, 9, 0, 0, RR3036_NO_TAG, 0, 0, 0, 0x42, 6, 0, 3}},
        {"CloseSpecComPort reply",
         encode(closed),
         {'R', 'H', 1, 5, 5, 0, 0, RR3036_INVALID_ARGUMENT, 0, 0, 0}},
        {"error reply",
         encode(errorReply(Call::Inventory, HostStatus::FunctionMissing)),
         {'R', 'H', 1, 4, 5, 0, 3, RR3036_COMM_LOST, 0, 0, 0}},
    };
    for (const auto &message : cases) {
        EXPECT_EQ(message.encoded, message.documented) << message.what;
    }
}

TEST(WireRequest, EveryCallRoundTrips) {
    for (const Request &request : sampleRequests()) {
        const std::vector<uint8_t> bytes = encode(request);
        const DecodedRequest decoded = decodeRequest(bytes);
        // The other decoded fields are worth comparing only for a complete message, so the test
        // stops here otherwise.
        ASSERT_EQ(decoded.outcome, Outcome::Complete) << static_cast<int>(request.call);
        EXPECT_EQ(decoded.consumed, bytes.size());
        Request expected = request;
        // Only Inventory sends mode, option and count; for the other calls the decoded request
        // must hold 0 in them.
        if (request.call != Call::Inventory) {
            expected.inventoryMode = expected.inventoryOption = expected.tagCount = 0;
        }
        EXPECT_EQ(decoded.request, expected);
    }
}

TEST(WireReply, EveryCallRoundTrips) {
    for (const Reply &reply : sampleReplies()) {
        const std::vector<uint8_t> bytes = encode(reply);
        // decodeReply needs the call that was made, since a reply is accepted only as the answer
        // to it.
        const DecodedReply decoded = decodeReply(bytes, reply.call);
        ASSERT_EQ(decoded.outcome, Outcome::Complete) << static_cast<int>(reply.call);
        EXPECT_EQ(decoded.consumed, bytes.size());
        // The sample itself would not do for comparison: noTag still holds 27 record bytes that
        // are not sent.
        EXPECT_TRUE(decoded.reply == carried(reply)) << static_cast<int>(reply.call);
    }
}

// The fixed part of the payload is 9 bytes and each tag adds 9: 4 tags give 6 + 9 + 36 = 51 bytes
// with the header, 255 tags give 2310.
TEST(WireReply, InventoryCarriesOnlyTheCountedRecords) {
    for (uint8_t tags : {0, 4, 255}) {
        EXPECT_EQ(encode(inventoryReply(tags)).size(), kHeaderSize + 9 + tags * 9u);
    }
    Reply noTag = inventoryReply(4);
    // Changing the result after the records were filled must drop them from the message, though
    // tagCount stays 4.
    noTag.result = RR3036_NO_TAG;
    EXPECT_EQ(encode(noTag).size(), kHeaderSize + 9);
}

// Tries every cut, from no byte at all to one byte short, inside the header as well as the
// payload. Incomplete means that more bytes may finish the message; Malformed here would throw
// away one that is still arriving.
TEST(WireTruncation, EveryShortPrefixIsIncomplete) {
    for (const Request &request : sampleRequests()) {
        const std::vector<uint8_t> bytes = encode(request);
        for (size_t size = 0; size < bytes.size(); ++size) {
            EXPECT_EQ(decodeRequest(std::span(bytes).first(size)).outcome, Outcome::Incomplete)
                << size;
        }
    }
    for (const Reply &reply : sampleReplies()) {
        const std::vector<uint8_t> bytes = encode(reply);
        for (size_t size = 0; size < bytes.size(); ++size) {
            EXPECT_EQ(decodeReply(std::span(bytes).first(size), reply.call).outcome,
                      Outcome::Incomplete)
                << size;
        }
    }
}

// Bytes 4 and 5 hold the payload length, low byte first. Only the 6 header bytes are handed over,
// yet consumed is 6 + 65535 = 65541: it can exceed the input, and the caller then has to drop
// bytes that arrive later.
TEST(WireOversize, RequestIsMalformedAndItsWholeLengthSkipped) {
    std::vector<uint8_t> bytes = encode(Request{.call = Call::OpenRf});
    bytes[4] = 0xFF;
    bytes[5] = 0xFF;
    const DecodedRequest decoded = decodeRequest(std::span(bytes).first(kHeaderSize));
    EXPECT_EQ(decoded.outcome, Outcome::Malformed);
    EXPECT_EQ(decoded.consumed, kHeaderSize + 0xFFFF);
    EXPECT_EQ(decoded.callByte, static_cast<uint8_t>(Call::OpenRf));
}

// One byte above the limit is enough, and the header alone must settle it; otherwise a client
// would wait for a payload that it could not accept.
TEST(WireOversize, ReplyIsMalformedWithoutWaitingForIt) {
    std::vector<uint8_t> bytes = encode(inventoryReply(255));
    const size_t tooLong = kMaxReplyPayload + 1;
    bytes[4] = static_cast<uint8_t>(tooLong);
    bytes[5] = static_cast<uint8_t>(tooLong >> 8);
    EXPECT_EQ(decodeReply(std::span(bytes).first(kHeaderSize), Call::Inventory).outcome,
              Outcome::Malformed);
}

// A request whose header is sound but whose content is not.
struct BadRequest {
    const char *what;
    std::vector<uint8_t> bytes;
};

// Each variant keeps the length in the header in step with the bytes present, so only the named
// defect can cause the rejection. Consumed must equal the whole message, so that decoding resumes
// at the next header.
TEST(WireGarbage, MalformedRequestsAreSkippedWhole) {
    const std::vector<uint8_t> open = encode(Request{.call = Call::AutoOpenComPort});
    std::vector<uint8_t> unknownCall = open;
    // Byte 3 is the call, and the known calls use 1 to 5.
    unknownCall[3] = 9;
    std::vector<uint8_t> shortPayload = open;
    // AutoOpenComPort takes exactly 5 payload bytes: one of address and four of port index.
    shortPayload[4] = 4;
    shortPayload.pop_back();
    std::vector<uint8_t> longPayload = open;
    longPayload[4] = 6;
    longPayload.push_back(0);
    for (const BadRequest &bad :
         {BadRequest{"unknown call", unknownCall}, BadRequest{"payload too short", shortPayload},
          BadRequest{"payload too long", longPayload}}) {
        const DecodedRequest decoded = decodeRequest(bad.bytes);
        EXPECT_EQ(decoded.outcome, Outcome::Malformed) << bad.what;
        EXPECT_EQ(decoded.consumed, bad.bytes.size()) << bad.what;
    }
}

// A bad start is dropped only as far as the next 'R' that may begin a request, so a sound request
// behind noise is still found.
TEST(WireGarbage, NoiseIsSkippedUpToTheNextPossibleRequest) {
    const std::vector<uint8_t> request = encode(Request{.call = Call::CloseSpecComPort});
    std::vector<uint8_t> stream = {'x', 'R', 'H', 2, 'R', 0};
    stream.insert(stream.end(), request.begin(), request.end());
    std::vector<size_t> skips;
    std::span<const uint8_t> rest(stream);
    while (true) {
        const DecodedRequest decoded = decodeRequest(rest);
        if (decoded.outcome != Outcome::Malformed) {
            EXPECT_EQ(decoded.outcome, Outcome::Complete);
            EXPECT_EQ(decoded.request.call, Call::CloseSpecComPort);
            break;
        }
        // A skip of 0 would offer the same input again for ever.
        ASSERT_GT(decoded.consumed, 0u);
        skips.push_back(decoded.consumed);
        rest = rest.subspan(decoded.consumed);
    }
    EXPECT_EQ(skips, (std::vector<size_t>{1, 3, 2}));  // 'x'; "RH" of version 2; "R\0"
}

TEST(WireGarbage, RepliesThatDoNotAnswerTheCallAreMalformed) {
    const std::vector<uint8_t> four = encode(inventoryReply(4));
    std::vector<uint8_t> countTooHigh = four;
    // The count lies behind the status, 4 result bytes, address, mode and option, at payload
    // offset 8. Four tags make a payload of 45 bytes; a count of 5 would need 54.
    countTooHigh[kHeaderSize + 8] = 5;  // says 5 tags, carries 4
    std::vector<uint8_t> countTooLow = four;
    // A count of 3 accounts for 36 of the 45 bytes and leaves one record over.
    countTooLow[kHeaderSize + 8] = 3;
    std::vector<uint8_t> unknownStatus =
        encode(errorReply(Call::Inventory, HostStatus::FunctionMissing));
    // The status is the first payload byte.
    unknownStatus[kHeaderSize] = 9;
    std::vector<uint8_t> withTail = four;
    // The length grows from 45 to 46 along with the added byte, so the message is whole and only
    // its count disagrees with its size.
    withTail[4] += 1;
    withTail.push_back(0);
    const std::vector<uint8_t> noise = {'s', 't', 'r', 'a', 'y', 0, 0, 0, 0, 0};
    // BadRequest serves for replies too, as bytes with a name. Only the outcome is checked here,
    // not how much was consumed.
    for (const BadRequest &bad :
         {BadRequest{"count above the records", countTooHigh},
          BadRequest{"count below the records", countTooLow},
          BadRequest{"unknown status", unknownStatus},
          BadRequest{"a byte behind the records", withTail}, BadRequest{"noise", noise}}) {
        EXPECT_EQ(decodeReply(bad.bytes, Call::Inventory).outcome, Outcome::Malformed) << bad.what;
    }
    // The same bytes are sound as an Inventory reply, so the other call alone must be enough to
    // reject them.
    EXPECT_EQ(decodeReply(four, Call::OpenRf).outcome, Outcome::Malformed) << "another call";
}

// The host calls, for each call, the function named at its row of
// vendor::ReaderFunctions: a row out of that order calls another function with
// this call's arguments, though every message keeps its bytes.
TEST(WireCalls, EachCallsRowIsNamedForIt) {
    // The names are spelt out instead of taken from the table, so that a row moved there shows as
    // a mismatch here.
    const std::pair<Call, std::string_view> named[] = {
        {Call::AutoOpenComPort, "AutoOpenComPort"},
        {Call::GetReaderInformation, "GetReaderInformation"},
        {Call::OpenRf, "OpenRf"},
        {Call::Inventory, "Inventory"},
        {Call::CloseSpecComPort, "CloseSpecComPort"}};
    for (const auto &[call, name] : named) {
        // Checked first, and fatal, because the next line indexes the table with this row.
        ASSERT_LT(callRow(call), rr3036::vendor::ReaderFunctions.size()) << name;
        EXPECT_EQ(rr3036::vendor::ReaderFunctions[callRow(call)].name, name);
    }
}

}  // namespace

// The base of every reader that watches another: what it leaves alone must
// reach the reader behind it as the caller made it, and come back unchanged.
#include <gtest/gtest.h>

#include <cstdint>

#include "reader/calls/ReaderCalls.h"
#include "reader/include/cRR3036_Head.h"
#include "tests/doubles/reader-calls/FakeReaderLibrary.h"

// The fake gives a different result for each of the five calls, 0x31 to 0x35, so a call forwarded
// to the wrong function or a result replaced on the way back shows up.
TEST(ForwardingCalls, EachCallReachesTheReaderBehindAndItsResultAndOutputsComeBack) {
    FakeReaderLibrary reader;
    reader.openResult = 0x31;
    reader.infoResult = 0x32;
    reader.openRfResult = 0x33;
    reader.inventoryAnswer = {.result = 0x34, .tagCount = 1, .records = RecordsWithDsfids({0x09})};
    reader.closeResult = 0x35;
    rr3036::ForwardingCalls forwarding(reader);

    // Starts as broadcast, so the check against reportedAddress below proves that the reader's own
    // address was written back.
    uint8_t address = 0xFF;
    int32_t port = -1;
    uint8_t scratch4[4] = {}, scratch6a[6] = {}, scratch1a[1] = {}, scratch6b[6] = {},
            scratch1b[1] = {};
    uint8_t mode = RR3036_INVENTORY_MODE, option = RR3036_INVENTORY_OPTION, tagCount = 0;
    uint8_t buffer[RR3036_INVENTORY_BUFFER_SIZE] = {};
    // In the station's order; each call's result is taken as it is made.
    const struct {
        const char *name;
        int32_t result;
        int32_t expected;
    } calls[] = {
        {"AutoOpenComPort", forwarding.AutoOpenComPort(scratch4, &address, &port), 0x31},
        {"GetReaderInformation",
         forwarding.GetReaderInformation(&address, scratch6a, scratch1a, scratch6b, scratch1b,
                                         port),
         0x32},
        {"OpenRf", forwarding.OpenRf(&address, port), 0x33},
        {"Inventory", forwarding.Inventory(&address, &mode, &option, buffer, &tagCount, port),
         0x34},
        {"CloseSpecComPort", forwarding.CloseSpecComPort(port), 0x35},
    };

    // Fatal on a mismatch, because the loop below indexes both lists with the same number. It also
    // catches a call forwarded twice.
    ASSERT_EQ(reader.calls.size(), std::size(calls));
    for (size_t at = 0; at < std::size(calls); ++at) {
        SCOPED_TRACE(calls[at].name);
        EXPECT_EQ(reader.calls[at].name, calls[at].name);
        EXPECT_EQ(calls[at].result, calls[at].expected);
        // The open receives a pointer to the port, not a number. The later calls must carry the
        // index that the open stored there: the elements of a braced list are evaluated in order,
        // so port is no longer -1 when the second call reads it.
        if (at > 0) {
            EXPECT_EQ(reader.calls[at].portIndex, reader.openedPortIndex);
        }
        // The fifth call, CloseSpecComPort, takes no address. For the other four the pointer
        // itself is compared, so passing on a private copy would fail.
        if (at < 4) {
            EXPECT_EQ(reader.calls[at].readerAddress, &address);
        }
    }
    // Here too the caller's own variables must arrive, not copies of them.
    EXPECT_EQ(reader.calls[0].portIndexVariable, &port);
    EXPECT_EQ(reader.calls[3].inventoryBuffer, buffer);
    EXPECT_EQ(reader.calls[3].inventoryMode, RR3036_INVENTORY_MODE);
    EXPECT_EQ(address, reader.reportedAddress);
    EXPECT_EQ(tagCount, 1);
    // A record begins with its DSFID, so the single tag's 0x09 is the first byte of the buffer.
    EXPECT_EQ(buffer[0], 0x09);
    EXPECT_EQ(scratch6a[0], 0xAA);  // what the reader behind scribbled
}

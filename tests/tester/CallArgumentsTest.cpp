// What the station hands the reader library in every call: the port the open
// gave, the tester state's own variables (by address, not copies) and option
// bytes set afresh before every inventory. A wrong port index leaves the port
// held by our own process, and every later Connect fails.
#include <cstdio>
#include <string>
#include <vector>

#include "reader/include/cRR3036_Head.h"
#include "tests/doubles/tester/TesterFixture.h"

using tavik::Layer;

namespace {

// One library call reduced to what a scenario compares: its name and port index. Before the first
// open the index is -1; after an open it is whatever the fake gave.
struct ExpectedCall {
    std::string name;
    int32_t portIndex;  // AutoOpenComPort: the index it is handed

    bool operator==(const ExpectedCall &) const = default;
};

// GoogleTest finds this by argument lookup and prints a mismatch as "OpenRf(7)" instead of raw
// bytes.
void PrintTo(const ExpectedCall &call, std::ostream *out) {
    *out << call.name << "(" << call.portIndex << ")";
}

// The fakes and the tester, as a scenario drives them.
struct Bench {
    // Held by reference because the scenarios are plain function pointers: their lambdas cannot
    // capture the fixture, so it has to be handed to them.
    tavik::Tester &tester;
    FakeReaderLibrary &reader;
    RecordingDisplay &display;

    // Queues the answer before pressing F9, since the key press itself makes the Inventory call
    // that consumes it.
    void scanByF9(int32_t result) const {
        reader.inventoryAnswers.push_back({result, 0, {}});
        bool handled = false;
        tester.FormShortCut(tavik::VirtualKeyF9, handled);
    }
};

// One scenario: the steps to drive and the complete list of library calls they must cause, in
// order. A missing, extra or reordered call fails the comparison as much as a wrong index does.
struct ArgumentsCase {
    const char *name;
    void (*drive)(const Bench &);
    std::vector<ExpectedCall> calls;
};

const ArgumentsCase kArgumentsCases[] = {
    {"ScansThenLostReader",
     [](const Bench &b) {
         b.reader.openedPortIndex = 7;
         b.tester.ButtonConnectClick();
         b.scanByF9(RR3036_OK);
         // The lost reader must still have its port released, so the last expected call closes
         // index 7.
         b.scanByF9(RR3036_COMM_LOST);
     },
     {{"AutoOpenComPort", -1},
      {"GetReaderInformation", 7},
      {"OpenRf", 7},
      {"Inventory", 7},
      {"Inventory", 7},
      {"CloseSpecComPort", 7}}},
    {"RejectedReader",
     [](const Bench &b) {
         // Index 0 is a valid port: it must be passed on and closed like any other, not taken for
         // "none".
         b.reader.openedPortIndex = 0;
         // Flipping the lowest bit makes the address differ from the accepted one whatever that
         // is. The tester then closes the port without ever calling OpenRf.
         b.reader.reportedAddress ^= 0x01;
         b.tester.ButtonConnectClick();
     },
     {{"AutoOpenComPort", -1}, {"GetReaderInformation", 0}, {"CloseSpecComPort", 0}}},
    {"RfNotSwitchedOn",
     [](const Bench &b) {
         b.reader.openedPortIndex = 12;
         // Any failure here comes after the port was opened, so the port has to be closed again.
         b.reader.openRfResult = 0x1F;
         b.tester.ButtonConnectClick();
     },
     {{"AutoOpenComPort", -1},
      {"GetReaderInformation", 12},
      {"OpenRf", 12},
      {"CloseSpecComPort", 12}}},
    {"OperatorDisconnect",
     [](const Bench &b) {
         // With auto scan on, the second click would only show a box asking to stop scanning, and
         // no close would be made.
         b.display.autoScan = false;
         b.reader.openedPortIndex = 4;
         b.tester.ButtonConnectClick();
         b.tester.ButtonConnectClick();
     },
     {{"AutoOpenComPort", -1},
      {"GetReaderInformation", 4},
      {"OpenRf", 4},
      {"CloseSpecComPort", 4}}},
    {"RefusedDisconnectKeepsScanningThePort",
     [](const Bench &b) {
         b.display.autoScan = false;
         b.reader.openedPortIndex = 9;
         // The library refuses the close, so the tester stays connected and the later F9 must
         // still scan port 9.
         b.reader.closeResult = RR3036_INVALID_ARGUMENT;
         b.tester.ButtonConnectClick();
         b.tester.ButtonConnectClick();
         b.scanByF9(RR3036_OK);
     },
     {{"AutoOpenComPort", -1},
      {"GetReaderInformation", 9},
      {"OpenRf", 9},
      {"CloseSpecComPort", 9},
      {"Inventory", 9}}},
    {"ReconnectAfterLossUsesTheNewPort",
     [](const Bench &b) {
         b.reader.openedPortIndex = 7;
         b.tester.ButtonConnectClick();
         b.scanByF9(RR3036_COMM_LOST);
         // The second open is handed 7, the index left by the lost connection, and then the fake
         // stores 2. The calls after it must use 2; a kept copy of 7 would show here.
         b.reader.openedPortIndex = 2;
         b.tester.ButtonConnectClick();
         b.scanByF9(RR3036_OK);
     },
     {{"AutoOpenComPort", -1},
      {"GetReaderInformation", 7},
      {"OpenRf", 7},
      {"Inventory", 7},
      {"CloseSpecComPort", 7},
      {"AutoOpenComPort", 7},
      {"GetReaderInformation", 2},
      {"OpenRf", 2},
      {"Inventory", 2}}},
    // The fake changes the option bytes in every call, as a library may.
    {"EveryTriggerScansWithFreshOptionBytes",
     [](const Bench &b) {
         b.reader.openedPortIndex = 5;
         b.tester.ButtonConnectClick();
         // Timer, key, button and timer again: four steps that must give four Inventory calls.
         // Only the F9 step queues an answer of its own; the others take the fake's default.
         b.tester.Timer_Scan_Timer();
         b.scanByF9(RR3036_OK);
         b.tester.ButtonScanClick();
         b.tester.Timer_Scan_Timer();
     },
     {{"AutoOpenComPort", -1},
      {"GetReaderInformation", 5},
      {"OpenRf", 5},
      {"Inventory", 5},
      {"Inventory", 5},
      {"Inventory", 5},
      {"Inventory", 5}}},
};

class CallArgumentsTest : public TesterFixture,
                          public ::testing::WithParamInterface<ArgumentsCase> {};

}  // namespace

// Runs one scenario, then checks its calls twice: first names and indexes as a whole list, then
// for each call the addresses it was handed. Comparing addresses rather than values catches a
// tester that passes a temporary copy, which the library would fill in vain.
TEST_P(CallArgumentsTest, EveryCallGetsThePortAndTheTesterStatesOwnVariables) {
    const ArgumentsCase &c = GetParam();
    c.drive(Bench{tester, reader, display});

    std::vector<ExpectedCall> made;
    for (const auto &call : reader.calls) made.push_back({call.name, call.portIndex});
    EXPECT_EQ(made, c.calls);

    // Must be a reference: a copy of the state would have other addresses and every pointer check
    // below would fail.
    const tavik::TesterState &state = tester.State();
    for (std::size_t i = 0; i < reader.calls.size(); ++i) {
        const FakeReaderLibrary::Call &call = reader.calls[i];
        SCOPED_TRACE("call " + std::to_string(i) + ": " + call.name);
        // The close is the one call that is not checked for a reader address.
        if (call.name != "CloseSpecComPort") {
            EXPECT_EQ(call.readerAddress, &state.ReaderAddress);
        }
        if (call.name == "AutoOpenComPort") {
            EXPECT_EQ(call.portIndexVariable, &state.PortIndex);
        }
        if (call.name == "Inventory") {
            // The mode and option expected in every scan. Because the fake alters them during each
            // call, bytes reused from an earlier scan would differ from the second Inventory on.
            EXPECT_EQ(call.inventoryMode, 6);
            EXPECT_EQ(call.inventoryOption, 0);
            EXPECT_EQ(call.inventoryBuffer, state.InventoryBuffer.data());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Scenarios, CallArgumentsTest, ::testing::ValuesIn(kArgumentsCases),
                         [](const auto &info) { return info.param.name; });

// A full field read through the scan path: the verdict must be judged on every
// record, so the zone whose only tag comes last must show PASS.
namespace {

// A field of tagCount records in which lastDsfid appears once, at the very end.
struct FullFieldCase {
    const char *name;
    int tagCount;
    uint8_t lastDsfid;  // the only tag of its zone
};

// The accepted DSFIDs of every zone but the last tag's, in turn.
std::vector<uint8_t> FieldWithOnlyTagLast(int tagCount, uint8_t lastDsfid) {
    std::vector<uint8_t> others;
    // The low digit picks the zone, so both codes of the last tag's zone are dropped. For 0x15
    // that removes 0x15 and 0x25 and leaves six codes.
    for (uint8_t dsfid : {0x12, 0x13, 0x14, 0x15, 0x22, 0x23, 0x24, 0x25}) {
        if ((dsfid & 0x0F) != (lastDsfid & 0x0F)) others.push_back(dsfid);
    }
    std::vector<uint8_t> records;
    for (int k = 0; k < tagCount; ++k) {
        const uint8_t dsfid = k + 1 == tagCount ? lastDsfid : others[k % others.size()];
        records.push_back(dsfid);
        // The remaining bytes vary with the record number and wrap at 256, so that a misplaced
        // record changes the listing. For k = 2 they are 03 to 0A.
        for (int b = 1; b < RR3036_RECORD_SIZE; ++b) records.push_back(static_cast<uint8_t>(k + b));
    }
    return records;
}

// Builds the expected text independently of the tester: a space between bytes, and a space with CR
// LF after each full record except the last.
std::string ExpectedListing(const std::vector<uint8_t> &records) {
    std::string listing;
    for (std::size_t i = 0; i < records.size(); ++i) {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02X", records[i]);
        listing += pair;
        // Leaves before a separator is added, so the text ends on a hex digit.
        if (i + 1 == records.size()) break;
        listing += (i + 1) % RR3036_RECORD_SIZE == 0 ? " \r\n" : " ";
    }
    return listing;
}

class FullFieldScanTest : public TesterFixture,
                          public ::testing::WithParamInterface<FullFieldCase> {};

}  // namespace

TEST_P(FullFieldScanTest, EveryRecordCountsForTheVerdictAndTheListing) {
    const FullFieldCase &c = GetParam();
    const std::vector<uint8_t> records = FieldWithOnlyTagLast(c.tagCount, c.lastDsfid);
    Connect();
    ScanAnswer(RR3036_OK, static_cast<uint8_t>(c.tagCount), records);

    EXPECT_EQ(display.tagCountText, std::to_string(c.tagCount));
    EXPECT_TRUE(display.tagCountVisible);
    EXPECT_TRUE(Visible(Layer::FailError));  // not four tags
    // The first records already cover the other three zones, so a scan that stops short of the
    // last record fails in just one zone.
    for (std::size_t zone = 0; zone < tavik::ZoneCount; ++zone) {
        EXPECT_TRUE(Visible(tavik::PassLayer(zone))) << LayerName(tavik::PassLayer(zone));
    }
    for (std::size_t zone = 0; zone < tavik::ZoneCount; ++zone) {
        EXPECT_FALSE(Visible(tavik::FailLayer(zone))) << LayerName(tavik::FailLayer(zone));
    }
    // A record takes 18 digits, 8 spaces and a 3-character separator, 29 in all, and the last has
    // no separator: 29 tags give 838 characters, 255 give 7392.
    EXPECT_EQ(display.testTagsText.size(), 29u * c.tagCount - 3);
    EXPECT_EQ(display.testTagsText, ExpectedListing(records));
}

// 29 records are 261 bytes, the smallest count whose length no longer fits in one byte; 255 is the
// largest count a byte can hold. At 255 each zone takes its turn as the last tag.
INSTANTIATE_TEST_SUITE_P(Fields, FullFieldScanTest,
                         ::testing::Values(FullFieldCase{"TwentyNineSoleLast", 29, 0x15},
                                           FullFieldCase{"FullSoleLast", 255, 0x15},
                                           FullFieldCase{"FullFrontLast", 255, 0x22},
                                           FullFieldCase{"FullInsideLast", 255, 0x13},
                                           FullFieldCase{"FullHeelLast", 255, 0x24}),
                         [](const auto &info) { return info.param.name; });

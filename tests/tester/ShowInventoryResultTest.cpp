/*
 * Feeds the tester inventory answers and checks what it does with the tag count, the pass and fail
 * layers, the listing and the connection. The return code picks the path: success judges the tags,
 * the codes 10, 11 and 14 clear the display, a lost connection closes the port, and the other
 * codes tested show "Err" and leave the verdict alone. The fixture first runs a three-tag scan, so
 * tests start with something on display and can tell kept from cleared.
 */
#include <string>
#include <vector>

#include "reader/include/cRR3036_Head.h"
#include "tests/doubles/tester/TesterFixture.h"

using tavik::Layer;

namespace {

class ShowInventoryResultTest : public TesterFixture {
  protected:
    void SetUp() override {
        Connect();
        // A previous scan with three tags: Sole FAIL, warning and count shown.
        ScanAnswer(RR3036_OK, 3, RecordsWithDsfids({0x12, 0x13, 0x14}));
        // Copied after the first scan and before the tests run theirs. Clearing the log last means
        // the entries a test counts or compares come from its own scan.
        previousLayers = display.layers;
        previousListing = display.testTagsText;
        log.entries.clear();
    }

    std::map<Layer, bool> previousLayers;
    std::string previousListing;
};

struct CountCase {
    uint8_t count;
    bool labelVisible;
};

class TagCountLabelTest : public ShowInventoryResultTest,
                          public ::testing::WithParamInterface<CountCase> {};

}  // namespace

TEST_P(TagCountLabelTest, ShowsTheCountUnlessZeroOrFour) {
    const CountCase c = GetParam();
    std::vector<uint8_t> records;
    for (int i = 0; i < c.count; ++i) {
        // One identical record per counted tag keeps the bytes in step with the count, up to 255,
        // the largest value a uint8_t can carry.
        const auto one = RecordsWithDsfids({0x12});
        records.insert(records.end(), one.begin(), one.end());
    }
    ScanAnswer(RR3036_OK, c.count, records);
    EXPECT_EQ(display.tagCountText, std::to_string(c.count));
    EXPECT_EQ(display.tagCountVisible, c.labelVisible);
    EXPECT_LT(log.IndexOf("count " + std::to_string(c.count)), log.IndexOf("listing"));
}

// 0 and 4 hide the label, though the text is still set; 1, 3 and 5 stand right beside them and
// catch a range test.
INSTANTIATE_TEST_SUITE_P(Counts, TagCountLabelTest,
                         ::testing::Values(CountCase{0, false}, CountCase{1, true},
                                           CountCase{2, true}, CountCase{3, true},
                                           CountCase{4, false}, CountCase{5, true},
                                           CountCase{255, true}));

TEST_F(ShowInventoryResultTest, GoodSockGivesFourPassNoWarningAndTheListing) {
    ScanAnswer(RR3036_OK, 4, RecordsWithDsfids({0x12, 0x13, 0x14, 0x15}));
    EXPECT_FALSE(Visible(Layer::FailError));
    for (std::size_t zone = 0; zone < tavik::ZoneCount; ++zone) {
        EXPECT_TRUE(Visible(tavik::PassLayer(zone))) << LayerName(tavik::PassLayer(zone));
    }
    for (std::size_t zone = 0; zone < tavik::ZoneCount; ++zone) {
        EXPECT_FALSE(Visible(tavik::FailLayer(zone))) << LayerName(tavik::FailLayer(zone));
    }
    // Each tag adds 29 characters except the last, which goes without the final three: 29 * 4 - 3
    // = 113.
    EXPECT_EQ(display.testTagsText.size(), 29u * 4 - 3);
}

TEST_F(ShowInventoryResultTest, ZeroTagsGiveWarningFourFailAndEmptyListing) {
    ScanAnswer(RR3036_OK, 0);
    EXPECT_EQ(display.testTagsText, "");
    EXPECT_TRUE(Visible(Layer::FailError));
    for (std::size_t zone = 0; zone < tavik::ZoneCount; ++zone) {
        EXPECT_TRUE(Visible(tavik::FailLayer(zone))) << LayerName(tavik::FailLayer(zone));
    }
}

class EmptyFieldTest : public ShowInventoryResultTest,
                       public ::testing::WithParamInterface<int32_t> {};

TEST_P(EmptyFieldTest, HidesEveryLayerAndTheCount) {
    // The count of 7 must be ignored: with these codes the text reads "0".
    ScanAnswer(GetParam(), 7);
    EXPECT_EQ(display.tagCountText, "0");
    EXPECT_FALSE(display.tagCountVisible);
    EXPECT_EQ(display.testTagsText, "");
    // The loop below proves nothing for a layer absent from the map, so the size is settled first.
    ASSERT_EQ(display.layers.size(), tavik::LayerCount);
    for (const auto &[layer, visible] : display.layers) EXPECT_FALSE(visible) << LayerName(layer);
    const std::vector<std::string> hidden(log.entries.end() - 9, log.entries.end());
    EXPECT_EQ(hidden, (std::vector<std::string>{"hide FailError", "hide FrontS", "hide FrontF",
                                                "hide InsideS", "hide InsideF", "hide SoleS",
                                                "hide SoleF", "hide HeelS", "hide HeelF"}));
    EXPECT_TRUE(tester.State().ReaderConnected);
}

INSTANTIATE_TEST_SUITE_P(Codes, EmptyFieldTest, ::testing::Values(10, 11, 14));

class OtherCodeTest : public ShowInventoryResultTest,
                      public ::testing::WithParamInterface<int32_t> {};

TEST_P(OtherCodeTest, ShowsErrAndKeepsThePreviousVerdict) {
    // The answer carries four good records, so code that read them despite the error would turn
    // the previous FAIL verdict into PASS.
    ScanAnswer(GetParam(), 4, RecordsWithDsfids({0x12, 0x13, 0x14, 0x15}));
    EXPECT_EQ(display.tagCountText, "Err");
    EXPECT_TRUE(display.tagCountVisible);
    EXPECT_EQ(display.layers, previousLayers);
    EXPECT_EQ(display.testTagsText, previousListing);
    EXPECT_TRUE(tester.State().ReaderConnected);
    EXPECT_TRUE(display.timerRunning);
    EXPECT_TRUE(display.dialogs.empty());
}

INSTANTIATE_TEST_SUITE_P(Codes, OtherCodeTest,
                         ::testing::Values(1, 12, 13, 15, 47, 49, 0x35, 0x130, -1, -48));

TEST_F(ShowInventoryResultTest, ErrIsReplacedByTheNextGoodScan) {
    ScanAnswer(12);
    ScanAnswer(RR3036_OK, 4, RecordsWithDsfids({0x12, 0x13, 0x14, 0x15}));
    EXPECT_EQ(display.tagCountText, "4");
    EXPECT_FALSE(display.tagCountVisible);
    EXPECT_FALSE(Visible(Layer::FailError));
}

TEST_F(ShowInventoryResultTest, LostReaderClosesStopsAndTellsTheOperator) {
    bool scanningWhileBoxOpen = false;
    // Runs while the message box is open, which is inside the scan, so the flag still reads true
    // there and false only after the scan returns.
    display.whileDialogOpen = [&] { scanningWhileBoxOpen = tester.IsInventoryScan(); };
    const std::string countBefore = display.tagCountText;

    ScanAnswer(RR3036_COMM_LOST, 4, RecordsWithDsfids({0x12, 0x13, 0x14, 0x15}));

    const std::vector<std::string> expected = {
        "Inventory",      "CloseSpecComPort",   "timer stop",
        "button Connect", "status Port Closed", "message: Scanner disconnected!"};
    EXPECT_EQ(log.entries, expected);
    EXPECT_FALSE(tester.State().ReaderConnected);
    EXPECT_TRUE(scanningWhileBoxOpen);
    EXPECT_FALSE(tester.IsInventoryScan());
    EXPECT_EQ(display.layers, previousLayers);
    EXPECT_EQ(display.tagCountText, countBefore);
    EXPECT_EQ(display.testTagsText, previousListing);
}

TEST_F(ShowInventoryResultTest, LostReaderIsClosedEvenWhenTheCloseFails) {
    reader.closeResult = RR3036_COMM_LOST;
    ScanAnswer(RR3036_COMM_LOST);
    EXPECT_FALSE(tester.State().ReaderConnected);
    EXPECT_EQ(display.statusText, "Port Closed");
}

TEST_F(ShowInventoryResultTest, NoScanStartsWhileTheLostReaderBoxIsOpen) {
    // The scan flag stops the tick, but F9 does not consult it. F9 is held off only if the
    // connection is already marked as lost when the box opens, so that order must stay.
    display.whileDialogOpen = [&] {
        tester.Timer_Scan_Timer();
        bool handled = false;
        tester.FormShortCut(tavik::VirtualKeyF9, handled);
    };
    ScanAnswer(RR3036_COMM_LOST);
    EXPECT_EQ(log.Count("Inventory"), 1);
}

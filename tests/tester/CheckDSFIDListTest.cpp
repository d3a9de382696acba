/*
 * Checks the verdict and the hex listing that CheckDSFIDList makes from raw nine-byte records. The
 * tests call it directly, with no connection or scan before it, then read the layers from the
 * recording display and the text from the string they passed in. A table covers named tag mixes, a
 * sweep covers every DSFID value, and the rest fix the order of layer changes and the exact
 * listing format.
 */
#include <string>
#include <vector>

#include "tests/doubles/tester/TesterFixture.h"

using tavik::Layer;

namespace {

// The records of one call and what they must show: warning stands for the FailError layer, and
// each zone flag says whether that zone passes.
struct VerdictCase {
    const char *name;
    std::vector<uint8_t> records;
    bool warning;
    bool front, inside, heel, sole;
};

std::vector<uint8_t> FirstByteOnlyRecord() {
    // DSFID 0x00, with a Front code hidden among the UID bytes.
    return {0x00, 0x12, 0x12, 0x12, 0x12, 0x12, 0x12, 0x12, 0x12};
}

// Warning and zones are judged separately. 0x12, 0x22, 0x13 and 0x14 are four accepted tags, so
// there is no warning although Sole fails; five accepted tags fill every zone and still warn,
// because the count is not four.
std::vector<VerdictCase> VerdictCases() {
    auto withBadFirst = RecordsWithDsfids({0x13, 0x14, 0x15});
    const auto bad = FirstByteOnlyRecord();
    // The bad record goes in front of three good ones, keeping the count at four. The warning can
    // then only come from its 0x00, and Front must fail despite the 0x12 bytes behind it.
    withBadFirst.insert(withBadFirst.begin(), bad.begin(), bad.end());
    return {
        {"OnePerZoneHighDigit1", RecordsWithDsfids({0x12, 0x13, 0x14, 0x15}), false, true, true,
         true, true},
        {"OnePerZoneHighDigit2", RecordsWithDsfids({0x22, 0x23, 0x24, 0x25}), false, true, true,
         true, true},
        {"MixedHighDigitsAnyOrder", RecordsWithDsfids({0x15, 0x22, 0x24, 0x13}), false, true, true,
         true, true},
        {"TwoInOneZoneIsNoWarning", RecordsWithDsfids({0x12, 0x22, 0x13, 0x14}), false, true, true,
         true, false},
        {"UnacceptedDsfid", RecordsWithDsfids({0x12, 0x13, 0x14, 0x16}), true, true, true, true,
         false},
        {"ThreeTags", RecordsWithDsfids({0x12, 0x13, 0x14}), true, true, true, true, false},
        {"FiveTags", RecordsWithDsfids({0x12, 0x13, 0x14, 0x15, 0x25}), true, true, true, true,
         true},
        {"NoTags", {}, true, false, false, false, false},
        {"OtherHighDigitsCountForNoZone", RecordsWithDsfids({0x03, 0x32, 0xF5, 0x14}), true, false,
         false, true, false},
        {"OnlyFirstByteOfRecordIsTested", withBadFirst, true, false, true, true, true},
        {"SameUidTwiceCountsTwice",
         {0x12, 1, 2, 3, 4, 5, 6, 7, 8, 0x12, 1, 2, 3, 4, 5, 6, 7, 8,
          0x14, 1, 2, 3, 4, 5, 6, 7, 8, 0x15, 1, 2, 3, 4, 5, 6, 7, 8},
         false,
         true,
         false,
         true,
         true},
    };
}

class VerdictTest : public TesterFixture, public ::testing::WithParamInterface<VerdictCase> {};

}  // namespace

TEST_P(VerdictTest, SetsWarningAndEveryZone) {
    const VerdictCase &c = GetParam();
    // Start from the opposite of the expected verdict: nothing may be left over.
    for (auto &[layer, visible] : display.layers) visible = true;
    display.layers[Layer::FailError] = !c.warning;

    std::string listing = "stale";
    tester.CheckDSFIDList(c.records.data(), static_cast<int32_t>(c.records.size()), listing);

    EXPECT_EQ(Visible(Layer::FailError), c.warning);
    const struct {
        bool present;
        Layer pass, fail;
    } zones[] = {{c.front, Layer::FrontS, Layer::FrontF},
                 {c.inside, Layer::InsideS, Layer::InsideF},
                 {c.heel, Layer::HeelS, Layer::HeelF},
                 {c.sole, Layer::SoleS, Layer::SoleF}};
    for (const auto &zone : zones) {
        EXPECT_EQ(Visible(zone.pass), zone.present) << LayerName(zone.pass);
        EXPECT_EQ(Visible(zone.fail), !zone.present) << LayerName(zone.fail);
    }
}

INSTANTIATE_TEST_SUITE_P(TagLists, VerdictTest, ::testing::ValuesIn(VerdictCases()),
                         [](const auto &info) { return info.param.name; });

// Sweeps all 256 values against a rule written out here: high digit 1 or 2 and low digit 2 to 5,
// which accepts eight values. 0x23 passes Inside, while 0x33 passes nothing and warns.
TEST_F(TesterFixture, EveryDsfidValueIsClassifiedByItsSetsAlone) {
    // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would not end.
    for (int value = 0; value <= 0xFF; ++value) {
        const uint8_t dsfid = static_cast<uint8_t>(value);
        const uint8_t low = dsfid & 0x0F;
        const bool accepted = (dsfid >> 4 == 1 || dsfid >> 4 == 2) && low >= 2 && low <= 5;
        // Four copies keep the tag count right, so the warning depends on the DSFID alone.
        auto records = RecordsWithDsfids({dsfid, dsfid, dsfid, dsfid});
        std::string listing;
        tester.CheckDSFIDList(records.data(), 36, listing);
        SCOPED_TRACE(value);
        EXPECT_EQ(Visible(Layer::FailError), !accepted);
        EXPECT_EQ(Visible(Layer::FrontS), accepted && low == 2);
        EXPECT_EQ(Visible(Layer::InsideS), accepted && low == 3);
        EXPECT_EQ(Visible(Layer::HeelS), accepted && low == 4);
        EXPECT_EQ(Visible(Layer::SoleS), accepted && low == 5);
    }
}

TEST_F(TesterFixture, SetsAllNineLayersWarningFirstThenFrontHeelSoleInside) {
    const auto records = RecordsWithDsfids({0x12, 0x13, 0x14, 0x15});
    std::string listing;
    tester.CheckDSFIDList(records.data(), 36, listing);
    const std::vector<std::string> expected = {"hide FailError", "show FrontS",  "hide FrontF",
                                               "show HeelS",     "hide HeelF",   "show SoleS",
                                               "hide SoleF",     "show InsideS", "hide InsideF"};
    // The whole log is compared, so an extra or repeated layer change fails too.
    EXPECT_EQ(log.entries, expected);
}

TEST(TagListing, IsEmptyForNoRecords) {
    CallLog log;
    FakeReaderLibrary reader{log};
    RecordingDisplay display{log};
    tavik::Tester tester{reader, display, "00"};
    std::string listing = "previous listing";
    // C++ has no arrays of length zero; this one element only provides a valid pointer and is not
    // counted.
    const uint8_t none[1] = {};
    tester.CheckDSFIDList(none, 0, listing);
    EXPECT_EQ(listing, "");
}

TEST_F(TesterFixture, ListingOfOneRecordIsOneLineInUpperCaseHex) {
    const std::vector<uint8_t> record = {0x12, 0xE0, 0x04, 0x01, 0x0A, 0xBC, 0x00, 0xFF, 0x7D};
    std::string listing = "previous listing";
    tester.CheckDSFIDList(record.data(), 9, listing);
    EXPECT_EQ(listing, "12 E0 04 01 0A BC 00 FF 7D");
    // Nine pairs of digits and eight spaces; 0A and 00 keep their leading zeros.
    EXPECT_EQ(listing.size(), 26u);
}

// The second record's 0x05 is not an accepted DSFID, yet it is listed: the listing does not
// filter.
TEST_F(TesterFixture, ListingOfTwoRecordsEndsFirstLineWithSpaceAndCrLf) {
    const std::vector<uint8_t> records = {0x12, 1, 2,  3,  4,  5,  6,  7,  8,
                                          0x05, 9, 10, 11, 12, 13, 14, 15, 0xA0};
    std::string listing;
    tester.CheckDSFIDList(records.data(), 18, listing);
    EXPECT_EQ(listing,
              "12 01 02 03 04 05 06 07 08 \r\n"
              "05 09 0A 0B 0C 0D 0E 0F A0");
}

TEST_F(TesterFixture, ListingOf255RecordsReadsAll2295BytesAndHas29nMinus3Characters) {
    std::vector<uint8_t> records(2295);
    // Steps of 7 wrap at 256 and run through every byte value before repeating, so all hex digits
    // occur.
    for (std::size_t i = 0; i < records.size(); ++i) records[i] = static_cast<uint8_t>(i * 7);
    std::string listing;
    tester.CheckDSFIDList(records.data(), 2295, listing);

    EXPECT_EQ(listing.size(), 29u * 255 - 3);
    // Starts at one because the last line has no break: 254 breaks make 255 lines.
    std::size_t lines = 1;
    for (std::size_t at = listing.find("\r\n"); at != std::string::npos;
         at = listing.find("\r\n", at + 2)) {
        EXPECT_EQ(listing[at - 1], ' ');
        ++lines;
    }
    EXPECT_EQ(lines, 255u);
    char last[3];
    std::snprintf(last, sizeof last, "%02X", records.back());
    // The last byte is 2294 * 7 modulo 256, which is 186, so the listing must end in "BA".
    EXPECT_EQ(listing.substr(listing.size() - 2), last);
    EXPECT_EQ(listing.find_first_of("abcdef"), std::string::npos);
}

// The bounds that docs/reader-protocol.md states ("Bounds"), worked out again
// from the constants that define them: a constant changed without the doc, or
// a figure of the doc without the constants, fails here.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "reader/common/Timeouts.h"
#include "reader/emulator/EmulatedReader.h"

namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;
using namespace std::chrono_literals;

constexpr milliseconds kEmulatorLimit = rr3036::emulator::kInventoryTimeLimit;

std::string inMs(milliseconds time) {
    return std::to_string(time.count()) + " ms";
}

// To a tenth of a millisecond where there is a fraction, as the doc writes a line time.
std::string inTenthsOfMs(microseconds time) {
    const long long tenths = (time.count() + 50) / 100;
    std::string text = std::to_string(tenths / 10);
    if (tenths % 10 != 0) text += "." + std::to_string(tenths % 10);
    return text + " ms";
}

// The rows of the tables in the doc's "Bounds" paragraph, by their first cell:
// the cells after it.
std::map<std::string, std::vector<std::string>> boundsTableRows() {
    std::ifstream doc(TAVIK_READER_PROTOCOL_DOC);
    EXPECT_TRUE(doc) << "cannot read " << TAVIK_READER_PROTOCOL_DOC;
    std::map<std::string, std::vector<std::string>> rows;
    bool inBounds = false;
    for (std::string line; std::getline(doc, line);) {
        if (line.starts_with("Bounds:")) inBounds = true;
        if (line.starts_with("## ")) inBounds = false;
        if (!inBounds || !line.starts_with("| ") || !line.ends_with(" |")) continue;
        std::vector<std::string> cells;
        const std::string inner = line.substr(2, line.size() - 4);
        for (size_t start = 0;;) {
            const size_t end = inner.find(" | ", start);
            cells.push_back(inner.substr(start, end - start));
            if (end == std::string::npos) break;
            start = end + 3;
        }
        const std::string first = cells.front();
        cells.erase(cells.begin());
        rows[first] = cells;
    }
    return rows;
}

// What "L + N ms" in the doc stands on: for a whole number of milliseconds L,
// rounding up the sum adds nothing to L.
TEST(DocumentedBounds, InventoryBoundsAreLPlusAFixedPart) {
    for (milliseconds limit : {0ms, 100ms, kEmulatorLimit, rr3036::kLongestInventoryTimeLimit}) {
        EXPECT_EQ(rr3036::inventoryBound(limit), limit + rr3036::inventoryBound(0ms))
            << limit.count();
        EXPECT_EQ(rr3036::silentReaderBound(limit), limit + rr3036::silentReaderBound(0ms))
            << limit.count();
    }
}

TEST(DocumentedBounds, CallTableStatesTheBoundsOfTheConstants) {
    const milliseconds silentCommand = rr3036::silentReaderBound(rr3036::kCommandAnswerTime);
    const std::string silentFixed = std::to_string(rr3036::silentReaderBound(0ms).count());
    const std::string fixed = std::to_string(rr3036::inventoryBound(0ms).count());
    const std::string forEmulator = " for L = " + inMs(kEmulatorLimit) + ")";
    const std::map<std::string, std::vector<std::string>> expected = {
        {"`Inventory`",
         {"L + " + silentFixed + " ms (" + inMs(rr3036::silentReaderBound(kEmulatorLimit)) +
              forEmulator,
          "L + " + fixed + " ms (" + inMs(rr3036::inventoryBound(kEmulatorLimit)) + forEmulator}},
        {"`GetReaderInformation`, `OpenRf`", {inMs(silentCommand), inMs(rr3036::kCommandBound)}},
        {"`AutoOpenComPort`",
         {inMs(silentCommand) + " for each candidate port on which no reader answers",
          inMs(rr3036::kCommandBound) + " for each candidate port"}},
    };
    const auto rows = boundsTableRows();
    for (const auto &[call, cells] : expected) {
        ASSERT_TRUE(rows.contains(call)) << "no row " << call;
        EXPECT_EQ(rows.at(call), cells) << call;
    }
}

TEST(DocumentedBounds, TermTableStatesTheConstants) {
    using rr3036::protocol::lineTime;
    const std::map<std::string, std::string> expectedValue = {
        {"writing the request", inMs(rr3036::kWriteTimeout)},
        {"the longest request on the line", inTenthsOfMs(lineTime(rr3036::kLargestRequest)) + " (" +
                                                std::to_string(rr3036::kLargestRequest) +
                                                " bytes)"},
        {"the reader's time", inMs(rr3036::kCommandAnswerTime) + "; L (" + inMs(kEmulatorLimit) +
                                  " for the emulator's reader, `kInventoryTimeLimit`)"},
        {"the reply on the line", inTenthsOfMs(lineTime(rr3036::protocol::kLargestFrame)) + "; " +
                                      inTenthsOfMs(lineTime(rr3036::protocol::kSmallestFrame))},
        {"the host's scheduling and the adapters' buffering", inMs(rr3036::kReplyMargin)},
    };
    const auto rows = boundsTableRows();
    for (const auto &[term, value] : expectedValue) {
        ASSERT_TRUE(rows.contains(term)) << "no row " << term;
        EXPECT_EQ(rows.at(term).back(), value) << term;
    }
}

}  // namespace

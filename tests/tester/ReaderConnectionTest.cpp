/*
 * Drives the connect button through opening, refusal, loss and disconnecting. The same click
 * connects when there is no connection and otherwise asks to disconnect, so each test first brings
 * the tester into the state it needs. The fake reader and the recording display write to one
 * shared log, which lets a test compare the order of library calls, boxes, status texts and timer
 * changes as a single list.
 */
#include <string>
#include <vector>

#include "reader/include/cRR3036_Head.h"
#include "tests/doubles/tester/TesterFixture.h"

using Log = std::vector<std::string>;

// The scan timer stops before the port is touched and starts again only as the last step, so no
// tick can fall into a half-made connection.
TEST_F(TesterFixture, ConnectRunsTheSequenceInOrder) {
    tester.ButtonConnectClick();
    EXPECT_EQ(log.entries, (Log{"timer stop", "AutoOpenComPort", "GetReaderInformation", "OpenRf",
                                "status Port: COM3", "button Disconnect", "timer start"}));
    EXPECT_TRUE(tester.State().ReaderConnected);
    EXPECT_EQ(display.buttonText, "Disconnect");
    EXPECT_TRUE(display.dialogs.empty());
    // What the tester passes before any open: address 0xFF and index -1. A later attempt passes
    // other values.
    EXPECT_EQ(reader.calls.front().readerAddressValue, 0xFF);
    EXPECT_EQ(reader.calls.front().portIndex, -1);
}

// Even a failed result is ignored here; what can turn a reader away at this step is the address it
// reports.
TEST_F(TesterFixture, TheResultOfReaderInformationDecidesNothing) {
    reader.infoResult = RR3036_COMM_LOST;
    tester.ButtonConnectClick();
    EXPECT_TRUE(tester.State().ReaderConnected);
}

// What the library's open returns, the index it leaves, and whether the tester must count that as
// open.
struct OpenCase {
    const char *name;
    int32_t result;
    int32_t portIndex;
    bool opens;
};

class OpenResultTest : public TesterFixture, public ::testing::WithParamInterface<OpenCase> {};

// An open fails if the index is -1 or the low byte of the result is 0x30 or 0x35; nothing else
// matters. 0x12340035 has low byte 0x35 and is refused, 0x3500 has low byte 0 and opens, and index
// -2 opens because only -1 means no port.
TEST_P(OpenResultTest, OnlyTheIndexAndTheLowByteDecide) {
    const OpenCase c = GetParam();
    reader.openResult = c.result;
    reader.openedPortIndex = c.portIndex;
    tester.ButtonConnectClick();

    EXPECT_EQ(tester.State().ReaderConnected, c.opens);
    if (c.opens) {
        EXPECT_EQ(display.statusText, "Port: COM" + std::to_string(c.portIndex));
        return;
    }
    // After a failed open there is no information call and no close, but the timer is started
    // again all the same.
    EXPECT_EQ(log.entries, (Log{"timer stop", "AutoOpenComPort", "status Port Closed",
                                "info: Communication error: Fail to Open!", "timer start"}));
    EXPECT_EQ(display.buttonText, "Connect");
}

INSTANTIATE_TEST_SUITE_P(Results, OpenResultTest,
                         ::testing::Values(OpenCase{"Zero", 0, 3, true},
                                           OpenCase{"One", 1, 3, true},
                                           OpenCase{"OtherCode", 0x31, 7, true},
                                           OpenCase{"HighBytesAroundComm", 0x7F30, 3, false},
                                           OpenCase{"CommLowByte", 0x30, 3, false},
                                           OpenCase{"InUseLowByte", 0x35, 3, false},
                                           OpenCase{"InUseWithHighBytes", 0x12340035, 3, false},
                                           OpenCase{"NoPort", 0, -1, false},
                                           OpenCase{"HighByteOnly", 0x3500, 2, true},
                                           OpenCase{"NegativeIndexOtherThanMinusOne", 0, -2, true}),
                         [](const auto &info) { return info.param.name; });

// The port was opened, so it is closed before the first box appears. The rejection then goes on as
// an ordinary failed open, which gives the second box.
TEST_F(TesterFixture, RejectedReaderIsClosedWithTwoBoxesAfterPortClosed) {
    reader.reportedAddress ^= 0x01;
    tester.ButtonConnectClick();
    EXPECT_EQ(
        log.entries,
        (Log{"timer stop", "AutoOpenComPort", "GetReaderInformation", "CloseSpecComPort",
             "message: This device is not supported by the Orvel system.", "status Port Closed",
             "info: Communication error: Fail to Open!", "timer start"}));
    EXPECT_FALSE(tester.State().ReaderConnected);
    EXPECT_EQ(display.buttonText, "Connect");

    // The running timer's ticks start no inventory.
    tester.Timer_Scan_Timer();
    // The timer runs again after the failure, so the tick itself must check for a connection.
    EXPECT_EQ(log.Count("Inventory"), 0);
}

// The expected address is text, so 0xAB has to be formatted as "AB" to match; "ab" would be
// rejected. The test needs a tester with another expected address, and gives it its own log and
// fakes to keep the fixture's apart.
TEST_F(TesterFixture, ReaderAddressIsComparedAsTwoUpperCaseHexDigits) {
    CallLog otherLog;
    FakeReaderLibrary otherReader{otherLog};
    RecordingDisplay otherDisplay{otherLog};
    tavik::Tester picky{otherReader, otherDisplay, "AB"};
    otherReader.reportedAddress = 0xAB;
    picky.ButtonConnectClick();
    EXPECT_TRUE(picky.State().ReaderConnected);
}

// Unlike a rejected address, this shows only the failed-open box, with no message about an
// unsupported device.
TEST_F(TesterFixture, RfThatDoesNotSwitchOnIsAFailedOpen) {
    reader.openRfResult = 0x1F;
    tester.ButtonConnectClick();
    EXPECT_EQ(log.entries, (Log{"timer stop", "AutoOpenComPort", "GetReaderInformation", "OpenRf",
                                "CloseSpecComPort", "status Port Closed",
                                "info: Communication error: Fail to Open!", "timer start"}));
    EXPECT_FALSE(tester.State().ReaderConnected);
    EXPECT_EQ(display.buttonText, "Connect");
}

// The restart at the end of an attempt depends on the auto scan setting, even when the connection
// succeeds.
TEST_F(TesterFixture, TimerStaysStoppedAfterAnAttemptWhenAutoScanIsOff) {
    display.autoScan = false;
    tester.ButtonConnectClick();
    EXPECT_TRUE(tester.State().ReaderConnected);
    EXPECT_FALSE(display.timerRunning);
}

// Losing the reader resets neither the address nor the index. The second open is handed the
// address the first reader reported, not 0xFF, and index 5, not -1; the status then shows the new
// port, 6.
TEST_F(TesterFixture, NextAttemptStartsFromWhatTheLostConnectionLeft) {
    reader.openedPortIndex = 5;
    Connect();
    ScanAnswer(RR3036_COMM_LOST);
    ASSERT_FALSE(tester.State().ReaderConnected);

    reader.openedPortIndex = 6;
    tester.ButtonConnectClick();
    const auto opens = reader.callsOf("AutoOpenComPort");
    // Stops the test here if the second open is missing, since opens[1] is read next.
    ASSERT_EQ(opens.size(), 2u);
    EXPECT_EQ(opens[1].readerAddressValue, reader.reportedAddress);
    EXPECT_EQ(opens[1].portIndex, 5);
    EXPECT_EQ(display.statusText, "Port: COM6");
}

// The hook runs a timer tick while the box is up, as a real timer would. That tick must still
// scan, and its empty answer clears the count, the listing and all nine layers, while the port
// stays open.
TEST_F(TesterFixture, DisconnectWithAutoScanOnOnlySaysSoAndScansGoOnBehindTheBox) {
    Connect();
    display.whileDialogOpen = [&] { tester.Timer_Scan_Timer(); };
    tester.ButtonConnectClick();
    EXPECT_EQ(log.entries, (Log{"info: tavik tester is scanning! Please stop scanning!",
                                "Inventory", "count 0", "count hidden", "listing", "hide FailError",
                                "hide FrontS", "hide FrontF", "hide InsideS", "hide InsideF",
                                "hide SoleS", "hide SoleF", "hide HeelS", "hide HeelF"}));
    EXPECT_TRUE(tester.State().ReaderConnected);
    EXPECT_EQ(display.buttonText, "Disconnect");
    EXPECT_TRUE(display.timerRunning);
}

TEST_F(TesterFixture, ReaderLostBehindTheScanningBoxEndsTheConnection) {
    Connect();
    // Queued for the tick that runs behind the box, not for the click itself.
    reader.inventoryAnswers.push_back({RR3036_COMM_LOST, 0, {}});
    display.whileDialogOpen = [&] {
        display.whileDialogOpen = nullptr;
        tester.Timer_Scan_Timer();
    };
    tester.ButtonConnectClick();
    EXPECT_FALSE(tester.State().ReaderConnected);
    EXPECT_EQ(display.buttonText, "Connect");
    // The loss is reported while the scanning box is still up, so its message is the last one
    // recorded.
    EXPECT_EQ(display.dialogs.back(), "message: Scanner disconnected!");
}

// Starts connected with auto scan off, the state in which a click really offers to disconnect.
// Connecting leaves the timer stopped then, so it is started by hand to show whether a test's
// click stops it, and the log is cleared so that it begins with that click.
class DisconnectAutoScanOffTest : public TesterFixture {
  protected:
    void SetUp() override {
        display.autoScan = false;
        Connect();
        display.StartScanTimer();
        log.entries.clear();
    }
};

TEST_F(DisconnectAutoScanOffTest, DeclinedChangesNothingNotEvenTheStatus) {
    display.confirmAnswer = false;
    tester.ButtonConnectClick();
    EXPECT_EQ(log.entries, (Log{"confirm: Are you sure to disconnect the scanner?"}));
    EXPECT_TRUE(tester.State().ReaderConnected);
}

// The close comes first, and the timer, button and status change only once it has succeeded; a
// refused close therefore has nothing to undo.
TEST_F(DisconnectAutoScanOffTest, ConfirmedCloseDisconnects) {
    tester.ButtonConnectClick();
    EXPECT_EQ(log.entries,
              (Log{"confirm: Are you sure to disconnect the scanner?", "CloseSpecComPort",
                   "timer stop", "button Connect", "status Port Closed"}));
    EXPECT_FALSE(tester.State().ReaderConnected);
}

TEST_F(DisconnectAutoScanOffTest, RefusedCloseStaysConnectedAndRewritesTheStatus) {
    // 0x0130 in all: its low byte 0x30 is what refuses the close, as it does for an open.
    reader.closeResult = 0x0100 | 0x30;
    tester.ButtonConnectClick();
    EXPECT_EQ(log.entries, (Log{"confirm: Are you sure to disconnect the scanner?",
                                "CloseSpecComPort", "status Port: COM3"}));
    EXPECT_TRUE(tester.State().ReaderConnected);
    EXPECT_TRUE(display.timerRunning);
}

TEST_F(DisconnectAutoScanOffTest, OnlyTheLowByteOfTheCloseCounts) {
    // Not zero, but its low byte is, so the port counts as closed.
    reader.closeResult = 0x4400;
    tester.ButtonConnectClick();
    EXPECT_FALSE(tester.State().ReaderConnected);
}

/*
 * Drives the tester's three scan triggers (timer tick, F9 and scan button) and its auto-scan box,
 * and counts the "Inventory" entries in the log to see which of them reached the reader. Tests
 * begin without a reader and call Connect() where they need one. To test re-entry on one thread,
 * the duringInventory hook fires further triggers from inside a scan that is still running.
 */
#include <stdexcept>

#include "reader/include/cRR3036_Head.h"
#include "tests/doubles/tester/TesterFixture.h"

TEST_F(TesterFixture, TriggersScanNothingWithoutAReader) {
    tester.Timer_Scan_Timer();
    bool handled = false;
    tester.FormShortCut(tavik::VirtualKeyF9, handled);
    tester.InventoryScan();
    EXPECT_EQ(log.Count("Inventory"), 0);
    EXPECT_TRUE(handled);
}

TEST_F(TesterFixture, TimerTickScansWhenConnectedAndIdle) {
    Connect();
    tester.Timer_Scan_Timer();
    EXPECT_EQ(log.Count("Inventory"), 1);
    EXPECT_FALSE(tester.IsInventoryScan());
}

// The nested tick would bring the count to 2 whether it scanned at once or was held back until the
// outer scan ended; a count of 1 means it was lost.
TEST_F(TesterFixture, TickDuringAScanIsDroppedNotDeferred) {
    Connect();
    reader.duringInventory = [&] { tester.Timer_Scan_Timer(); };
    tester.Timer_Scan_Timer();
    EXPECT_EQ(log.Count("Inventory"), 1);
    EXPECT_FALSE(tester.IsInventoryScan());
}

TEST_F(TesterFixture, F9AndScanButtonDoNotConsultTheScanFlag) {
    Connect();
    bool nested = false;
    reader.duringInventory = [&] {
        // The F9 and button scans below run this hook too, so without the guard they would recurse
        // without end. The count is then one each for the tick, F9 and the button: 3.
        if (nested) return;
        nested = true;
        bool handled = false;
        tester.FormShortCut(tavik::VirtualKeyF9, handled);
        tester.ButtonScanClick();
    };
    tester.Timer_Scan_Timer();
    EXPECT_EQ(log.Count("Inventory"), 3);
}

struct ShortCutCase {
    const char *name;
    int key;
    bool connected;
    bool handledAfter;
    int inventories;
};

class ShortCutTest : public TesterFixture, public ::testing::WithParamInterface<ShortCutCase> {};

TEST_P(ShortCutTest, OnlyF9ScansAndEveryF9IsConsumed) {
    const ShortCutCase c = GetParam();
    if (c.connected) Connect();
    bool handled = false;
    tester.FormShortCut(c.key, handled);
    EXPECT_EQ(handled, c.handledAfter);
    EXPECT_EQ(log.Count("Inventory"), c.inventories);
}

// Key 120 is F9; 119 and 121 are its neighbours and catch a range check used in place of an
// equality. Without a reader F9 is still consumed but starts no inventory.
INSTANTIATE_TEST_SUITE_P(Keys, ShortCutTest,
                         ::testing::Values(ShortCutCase{"F9Connected", 120, true, true, 1},
                                           ShortCutCase{"F9NoReader", 120, false, true, 0},
                                           ShortCutCase{"F8", 119, true, false, 0},
                                           ShortCutCase{"F10", 121, true, false, 0},
                                           ShortCutCase{"Enter", 13, true, false, 0}),
                         [](const auto &info) { return info.param.name; });

// Starts from true, where the table above starts from false: a handler that wrote false for
// foreign keys would pass there and fail here.
TEST_F(TesterFixture, OtherKeysLeaveHandledAsItWas) {
    bool handled = true;
    tester.FormShortCut(119, handled);
    EXPECT_TRUE(handled);
}

TEST_F(TesterFixture, ScanButtonScansWhenConnected) {
    Connect();
    tester.ButtonScanClick();
    EXPECT_EQ(log.Count("Inventory"), 1);
    EXPECT_TRUE(display.dialogs.empty());
}

TEST_F(TesterFixture, ScanButtonWithoutAReaderSaysSoAndCallsNothing) {
    tester.ButtonScanClick();
    EXPECT_EQ(log.entries, std::vector<std::string>{
                               "message: Scanner is not connected! Please check the connection!"});
}

TEST_F(TesterFixture, ScanFlagIsClearedWhenTheDisplayThrows) {
    Connect();
    reader.inventoryAnswers.push_back({RR3036_OK, 4, RecordsWithDsfids({0x12, 0x13, 0x14, 0x15})});
    display.throwOnNextLayerChange = true;
    EXPECT_THROW(tester.Timer_Scan_Timer(), std::runtime_error);
    EXPECT_FALSE(tester.IsInventoryScan());

    // A flag left set by the exception would make this tick drop out, as in
    // TickDuringAScanIsDroppedNotDeferred, and the count would stay at 1.
    tester.Timer_Scan_Timer();
    EXPECT_EQ(log.Count("Inventory"), 2);
}

// In each row timerBefore is the opposite of checked, so following the box changes the timer and
// ignoring it does not.
struct AutoScanCase {
    const char *name;
    bool connected;
    bool checked;
    bool timerBefore;
    bool timerAfter;
};

class AutoScanClickTest : public TesterFixture,
                          public ::testing::WithParamInterface<AutoScanCase> {};

TEST_P(AutoScanClickTest, TimerFollowsTheBoxOnlyWhileConnected) {
    const AutoScanCase c = GetParam();
    if (c.connected) Connect();
    display.autoScan = c.checked;
    display.timerRunning = c.timerBefore;
    tester.CheckBoxAutoScanClick();
    EXPECT_EQ(display.timerRunning, c.timerAfter);
}

INSTANTIATE_TEST_SUITE_P(
    States, AutoScanClickTest,
    ::testing::Values(AutoScanCase{"ConnectedTicked", true, true, false, true},
                      AutoScanCase{"ConnectedUnticked", true, false, true, false},
                      AutoScanCase{"NoReaderTickedKeepsStopped", false, true, false, false},
                      AutoScanCase{"NoReaderUntickedKeepsRunning", false, false, true, true}),
    [](const auto &info) { return info.param.name; });

/*
 * Checks the handlers for creating and closing the window: creation has to leave the timer stopped
 * with no reader attached, and closing has to be allowed whether or not the timer runs.
 */
#include "tests/doubles/tester/TesterFixture.h"

TEST_F(TesterFixture, CreationStopsTheTimerAndShowsPortClosed) {
    tester.FormCreate();
    EXPECT_EQ(log.entries, (std::vector<std::string>{"timer stop", "status Port Closed"}));
    EXPECT_FALSE(tester.IsInventoryScan());
    EXPECT_FALSE(tester.State().ReaderConnected);
    EXPECT_EQ(tester.State().ReaderAddress, 0xFF);
    EXPECT_EQ(tester.State().PortIndex, -1);
}

TEST_F(TesterFixture, ClosingWhileConnectedStopsTheTimerAndCallsNoReader) {
    Connect();
    bool canClose = false;
    tester.FormCloseQuery(canClose);
    EXPECT_TRUE(canClose);
    EXPECT_FALSE(display.timerRunning);
    // The whole log is compared, so a close call to the reader would show up here; the connection
    // stays marked as open.
    EXPECT_EQ(log.entries, (std::vector<std::string>{"timer stop"}));
    EXPECT_TRUE(tester.State().ReaderConnected);
}

TEST_F(TesterFixture, ClosingWithTheTimerStoppedIsAllowedToo) {
    display.timerRunning = false;
    bool canClose = false;
    tester.FormCloseQuery(canClose);
    EXPECT_TRUE(canClose);
    EXPECT_TRUE(log.entries.empty());
}

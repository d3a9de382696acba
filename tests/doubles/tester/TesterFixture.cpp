#include "tests/doubles/tester/TesterFixture.h"

void TesterFixture::Connect() {
    tester.ButtonConnectClick();
    ASSERT_TRUE(tester.State().ReaderConnected);
    log.entries.clear();
    display.dialogs.clear();
}

void TesterFixture::ScanAnswer(int32_t result, uint8_t tagCount, std::vector<uint8_t> records) {
    reader.inventoryAnswers.push_back({result, tagCount, std::move(records)});
    bool handled = false;
    tester.FormShortCut(tavik::VirtualKeyF9, handled);
}

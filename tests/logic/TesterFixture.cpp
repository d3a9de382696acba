#include "TesterFixture.h"

std::vector<uint8_t> RecordsWithDsfids(std::initializer_list<uint8_t> dsfids) {
    std::vector<uint8_t> records;
    uint8_t serial = 0;
    for (uint8_t dsfid : dsfids) {
        records.push_back(dsfid);
        for (uint8_t b : {0xE0, 0x04, 0x01, 0x50, 0x00, 0x00, 0x10}) records.push_back(b);
        records.push_back(serial++);
    }
    return records;
}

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

#include "FakeReaderLibrary.h"

#include <algorithm>

#include "cRR3036_Head.h"

int32_t FakeReaderLibrary::AutoOpenComPort(uint8_t *scratch4, uint8_t *ReaderAddress,
                                           int32_t *PortIndex) {
    log_.Add("AutoOpenComPort");
    std::fill_n(scratch4, 4, 0xAA);
    addressIntoOpen = *ReaderAddress;
    portIndexIntoOpen = *PortIndex;
    *PortIndex = openPortIndex;
    return openResult;
}

int32_t FakeReaderLibrary::GetReaderInformation(uint8_t *ReaderAddress, uint8_t *scratch6a,
                                                uint8_t *scratch1a, uint8_t *scratch6b,
                                                uint8_t *scratch1b, int32_t PortIndex) {
    log_.Add("GetReaderInformation");
    std::fill_n(scratch6a, 6, 0xAA);
    *scratch1a = 0xAA;
    std::fill_n(scratch6b, 6, 0xAA);
    *scratch1b = 0xAA;
    lastPortIndex = PortIndex;
    *ReaderAddress = infoAddress;
    return infoResult;
}

int32_t FakeReaderLibrary::OpenRf(uint8_t *, int32_t PortIndex) {
    log_.Add("OpenRf");
    lastPortIndex = PortIndex;
    return openRfResult;
}

int32_t FakeReaderLibrary::Inventory(uint8_t *, uint8_t *InventoryMode, uint8_t *InventoryOption,
                                     uint8_t *InventoryBuffer, uint8_t *TagCount,
                                     int32_t PortIndex) {
    log_.Add("Inventory");
    lastInventoryMode = *InventoryMode;
    lastInventoryOption = *InventoryOption;
    lastPortIndex = PortIndex;
    if (duringInventory) duringInventory();
    if (inventoryAnswers.empty()) return RR3036_NO_TAG;
    const InventoryAnswer answer = inventoryAnswers.front();
    inventoryAnswers.pop_front();
    std::copy(answer.records.begin(), answer.records.end(), InventoryBuffer);
    *TagCount = answer.tagCount;
    return answer.result;
}

int32_t FakeReaderLibrary::CloseSpecComPort(int32_t PortIndex) {
    log_.Add("CloseSpecComPort");
    lastPortIndex = PortIndex;
    return closeResult;
}

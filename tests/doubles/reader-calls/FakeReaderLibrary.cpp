#include "tests/doubles/reader-calls/FakeReaderLibrary.h"

#include <algorithm>
#include <stdexcept>

namespace {

// What a library may leave in areas the station hands over but never reads.
constexpr uint8_t kScribble = 0xAA;

}  // namespace

std::vector<uint8_t> RecordsWithDsfids(const std::vector<uint8_t> &dsfids) {
    std::vector<uint8_t> records;
    uint8_t serial = 0;
    for (uint8_t dsfid : dsfids) {
        records.push_back(dsfid);
        for (uint8_t b : {0xE0, 0x04, 0x01, 0x50, 0x00, 0x00, 0x10}) records.push_back(b);
        records.push_back(serial++);
    }
    return records;
}

FakeReaderLibrary::FakeReaderLibrary() : FakeReaderLibrary(nullptr) {}

FakeReaderLibrary::FakeReaderLibrary(CallLog &log) : FakeReaderLibrary(&log) {}

// ownLog_ is declared before log_, so it exists when log_ is bound to it.
FakeReaderLibrary::FakeReaderLibrary(CallLog *sharedLog)
    : reportedAddress(static_cast<uint8_t>(std::stoi(TAVIK_EXPECTED_READER_ADDRESS, nullptr, 16))),
      log_(sharedLog ? *sharedLog : ownLog_) {}

int FakeReaderLibrary::callCount(const std::string &name) const {
    return static_cast<int>(
        std::count_if(calls.begin(), calls.end(), [&](const Call &c) { return c.name == name; }));
}

std::vector<FakeReaderLibrary::Call> FakeReaderLibrary::callsOf(const std::string &name) const {
    std::vector<Call> matching;
    std::copy_if(calls.begin(), calls.end(), std::back_inserter(matching),
                 [&](const Call &c) { return c.name == name; });
    return matching;
}

FakeReaderLibrary::Call &FakeReaderLibrary::record(const std::string &name, int32_t portIndex,
                                                   const uint8_t *readerAddress) {
    log_.Add(name);
    Call call{.name = name, .portIndex = portIndex, .readerAddress = readerAddress};
    if (readerAddress) call.readerAddressValue = *readerAddress;
    return calls.emplace_back(call);
}

int32_t FakeReaderLibrary::AutoOpenComPort(uint8_t *scratch4, uint8_t *ReaderAddress,
                                           int32_t *PortIndex) {
    record("AutoOpenComPort", *PortIndex, ReaderAddress).portIndexVariable = PortIndex;
    if (!openThrows.empty()) throw std::runtime_error(openThrows);
    std::fill_n(scratch4, 4, kScribble);
    *PortIndex = openedPortIndex;
    return openResult;
}

int32_t FakeReaderLibrary::GetReaderInformation(uint8_t *ReaderAddress, uint8_t *scratch6a,
                                                uint8_t *scratch1a, uint8_t *scratch6b,
                                                uint8_t *scratch1b, int32_t PortIndex) {
    record("GetReaderInformation", PortIndex, ReaderAddress);
    std::fill_n(scratch6a, 6, kScribble);
    *scratch1a = kScribble;
    std::fill_n(scratch6b, 6, kScribble);
    *scratch1b = kScribble;
    *ReaderAddress = reportedAddress;
    return infoResult;
}

int32_t FakeReaderLibrary::OpenRf(uint8_t *ReaderAddress, int32_t PortIndex) {
    record("OpenRf", PortIndex, ReaderAddress);
    return openRfResult;
}

int32_t FakeReaderLibrary::Inventory(uint8_t *ReaderAddress, uint8_t *InventoryMode,
                                     uint8_t *InventoryOption, uint8_t *InventoryBuffer,
                                     uint8_t *TagCount, int32_t PortIndex) {
    Call &call = record("Inventory", PortIndex, ReaderAddress);
    call.inventoryMode = *InventoryMode;
    call.inventoryOption = *InventoryOption;
    call.inventoryBuffer = InventoryBuffer;
    // The option bytes are the library's to change: a station that set them
    // only once would hand these to the next call.
    *InventoryMode = kScribble;
    *InventoryOption = kScribble;

    if (duringInventory) duringInventory();
    InventoryAnswer answer = inventoryAnswer;
    if (!inventoryAnswers.empty()) {
        answer = std::move(inventoryAnswers.front());
        inventoryAnswers.pop_front();
    }
    std::copy(answer.records.begin(), answer.records.end(), InventoryBuffer);
    *TagCount = answer.tagCount;
    return answer.result;
}

int32_t FakeReaderLibrary::CloseSpecComPort(int32_t PortIndex) {
    record("CloseSpecComPort", PortIndex, nullptr);
    return closeResult;
}

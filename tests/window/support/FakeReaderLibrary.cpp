/*
 * Plays the reader for tests: each call first writes its name to a shared log, then answers from
 * fields the test can set beforehand. No call checks that another came before it, so an inventory
 * works without an open.
 */
#include "FakeReaderLibrary.h"

#include <algorithm>
#include <stdexcept>

#include "cRR3036_Head.h"

FakeReaderLibrary::FakeReaderLibrary()
    : reportedAddress(static_cast<uint8_t>(std::stoi(TAVIK_EXPECTED_READER_ADDRESS, nullptr, 16))) {
}

int FakeReaderLibrary::callCount(const std::string &name) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), name));
}

int32_t FakeReaderLibrary::AutoOpenComPort(uint8_t *, uint8_t *, int32_t *PortIndex) {
    calls.push_back("AutoOpenComPort");
    // Already logged by now, so callCount also counts an open that throws.
    if (!openThrows.empty()) throw std::runtime_error(openThrows);
    *PortIndex = openedPortIndex;
    return openResult;
}

int32_t FakeReaderLibrary::GetReaderInformation(uint8_t *ReaderAddress, uint8_t *, uint8_t *,
                                                uint8_t *, uint8_t *, int32_t) {
    calls.push_back("GetReaderInformation");
    *ReaderAddress = reportedAddress;
    return 0;
}

int32_t FakeReaderLibrary::OpenRf(uint8_t *, int32_t) {
    calls.push_back("OpenRf");
    return openRfResult;
}

int32_t FakeReaderLibrary::Inventory(uint8_t *, uint8_t *, uint8_t *, uint8_t *InventoryBuffer,
                                     uint8_t *TagCount, int32_t) {
    calls.push_back("Inventory");
    // Any other result leaves the caller's buffer and tag count untouched.
    if (inventoryResult != RR3036_OK) return inventoryResult;
    *TagCount = static_cast<uint8_t>(inventoryDsfids.size());
    // The buffer needs room for one record per entry. The filler differs by tag: the first tag's
    // bytes run 1, 2, 3, the second's 17, 18, 19.
    for (size_t tag = 0; tag < inventoryDsfids.size(); ++tag) {
        uint8_t *record = InventoryBuffer + tag * RR3036_RECORD_SIZE;
        record[0] = inventoryDsfids[tag];
        for (int i = 1; i < RR3036_RECORD_SIZE; ++i) record[i] = static_cast<uint8_t>(tag * 16 + i);
    }
    return RR3036_OK;
}

int32_t FakeReaderLibrary::CloseSpecComPort(int32_t) {
    calls.push_back("CloseSpecComPort");
    return 0;
}

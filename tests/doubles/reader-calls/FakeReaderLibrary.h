#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "reader/calls/ReaderCalls.h"
#include "reader/include/cRR3036_Head.h"
#include "tests/doubles/reader-calls/CallLog.h"

// Records with the given DSFIDs, each followed by a UID that tells them apart.
std::vector<uint8_t> RecordsWithDsfids(const std::vector<uint8_t> &dsfids);

// A reader library whose answers the test scripts in advance and which keeps
// every call with the arguments that matter. Out of the box it is a reader of
// the build's expected address on COM3 whose field holds no tag.
class FakeReaderLibrary final : public rr3036::ReaderCalls {
  public:
    struct InventoryAnswer {
        int32_t result = RR3036_NO_TAG;
        uint8_t tagCount = 0;
        std::vector<uint8_t> records;  // written from the buffer's start
    };

    // One call as the station made it. Variables passed by reference are kept
    // by address, so that a test can tell the station's own from a copy.
    struct Call {
        std::string name;
        int32_t portIndex = 0;  // AutoOpenComPort: what *PortIndex held on entry
        const int32_t *portIndexVariable = nullptr;  // AutoOpenComPort only
        const uint8_t *readerAddress = nullptr;
        uint8_t readerAddressValue = 0;  // on entry
        uint8_t inventoryMode = 0;       // on entry
        uint8_t inventoryOption = 0;     // on entry
        const uint8_t *inventoryBuffer = nullptr;
    };

    FakeReaderLibrary();
    // Shares `log` with other fakes, so that a test sees the order of all.
    explicit FakeReaderLibrary(CallLog &log);

    // Scripted answers.
    int32_t openResult = 0;
    int32_t openedPortIndex = 3;
    std::string openThrows;  // when set, AutoOpenComPort throws it (a library gone wrong)
    int32_t infoResult = 0;
    uint8_t reportedAddress;
    int32_t openRfResult = 0;
    int32_t closeResult = 0;
    InventoryAnswer inventoryAnswer;               // what every Inventory answers...
    std::deque<InventoryAnswer> inventoryAnswers;  // ...unless one of these is queued
    std::function<void()> duringInventory;         // runs inside the blocking call

    std::vector<Call> calls;
    int callCount(const std::string &name) const;
    // The calls of this name, in order.
    std::vector<Call> callsOf(const std::string &name) const;

    int32_t AutoOpenComPort(uint8_t *scratch4, uint8_t *ReaderAddress, int32_t *PortIndex) override;
    int32_t GetReaderInformation(uint8_t *ReaderAddress, uint8_t *scratch6a, uint8_t *scratch1a,
                                 uint8_t *scratch6b, uint8_t *scratch1b,
                                 int32_t PortIndex) override;
    int32_t OpenRf(uint8_t *ReaderAddress, int32_t PortIndex) override;
    int32_t Inventory(uint8_t *ReaderAddress, uint8_t *InventoryMode, uint8_t *InventoryOption,
                      uint8_t *InventoryBuffer, uint8_t *TagCount, int32_t PortIndex) override;
    int32_t CloseSpecComPort(int32_t PortIndex) override;

  private:
    explicit FakeReaderLibrary(CallLog *sharedLog);
    Call &record(const std::string &name, int32_t portIndex, const uint8_t *readerAddress);

    CallLog ownLog_;
    CallLog &log_;
};

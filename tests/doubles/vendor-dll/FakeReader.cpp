// A fake reader library for the bridge's tests, run by rr3036-host. It answers
// at once with a reader on COM3 at address 0 and FAKE_READER_TAGS tags (default
// 4), unless FAKE_READER_FAULT makes its Inventory misbehave:
//   hang     never returns
//   exit     ends the host's process in the middle of the call
//   garbage  writes stray bytes to the host's standard output first
// Its exports come from a .def file, so one source gives the plain, the
// decorated and the incomplete export tables.
#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "reader/include/cRR3036_Head.h"
#include "tests/doubles/vendor-dll/FakeRecords.h"

namespace {

constexpr int32_t kPort = 3;

bool faultIs(const char *fault) {
    const char *set = std::getenv("FAKE_READER_FAULT");
    return set != nullptr && std::strcmp(set, fault) == 0;
}

size_t tagCount() {
    const char *set = std::getenv("FAKE_READER_TAGS");
    return set != nullptr ? static_cast<size_t>(std::atoi(set)) : 4;
}

}  // namespace

extern "C" {

int32_t AutoOpenComPort(uint8_t *scratch4, uint8_t *ReaderAddress, int32_t *PortIndex) {
    std::memset(scratch4, 0x44, 4);
    *ReaderAddress = 0;
    *PortIndex = kPort;
    return RR3036_OK;
}

int32_t GetReaderInformation(uint8_t *ReaderAddress, uint8_t *scratch6a, uint8_t *scratch1a,
                             uint8_t *scratch6b, uint8_t *scratch1b, int32_t PortIndex) {
    if (PortIndex != kPort) {
        return RR3036_INVALID_ARGUMENT;
    }
    const uint8_t information[6] = {1, 2, 3, 1, 30, 5};
    std::memcpy(scratch6a, information, 6);
    *scratch1a = 0x1A;
    std::memset(scratch6b, 0x6B, 6);
    *scratch1b = 0x1B;
    *ReaderAddress = 0;
    return RR3036_OK;
}

int32_t OpenRf(uint8_t *ReaderAddress, int32_t PortIndex) {
    (void)ReaderAddress;
    return PortIndex == kPort ? RR3036_OK : RR3036_INVALID_ARGUMENT;
}

int32_t Inventory(uint8_t *ReaderAddress, uint8_t *InventoryMode, uint8_t *InventoryOption,
                  uint8_t *InventoryBuffer, uint8_t *TagCount, int32_t PortIndex) {
    (void)ReaderAddress;
    if (PortIndex != kPort || *InventoryMode != RR3036_INVENTORY_MODE ||
        *InventoryOption != RR3036_INVENTORY_OPTION) {
        return RR3036_INVALID_ARGUMENT;
    }
    if (faultIs("hang")) {
        Sleep(INFINITE);
    }
    if (faultIs("exit")) {
        ExitProcess(9);
    }
    if (faultIs("garbage")) {
        const char noise[] = "stray bytes from the library";
        DWORD written = 0;
        WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), noise, sizeof noise, &written, nullptr);
    }
    std::memset(InventoryBuffer, kFakeBufferFill, RR3036_INVENTORY_BUFFER_SIZE);
    const size_t count = tagCount();
    for (size_t tag = 0; tag < count; ++tag) {
        const auto record = fakeRecord(tag);
        std::memcpy(InventoryBuffer + tag * RR3036_RECORD_SIZE, record.data(), record.size());
    }
    *TagCount = static_cast<uint8_t>(count);
    return RR3036_OK;
}

int32_t CloseSpecComPort(int32_t PortIndex) {
    return PortIndex == kPort ? RR3036_OK : RR3036_INVALID_ARGUMENT;
}

}  // extern "C"

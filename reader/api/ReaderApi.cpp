// The exported C functions: each hands its call to the back-end of the build.
// Nothing lets an exception through: it ends the call with RR3036_COMM_LOST.
#include <exception>

#include "reader/api/ChosenBackend.h"
#include "reader/include/RR3036_DLL_Head.h"
#include "reader/include/cRR3036_Head.h"

namespace {

// Also keeps each export a call of its own, never a jump into the back-end:
// a 32-bit export must itself pop its arguments (tests/reader/lib/CheckDllExports.cmake).
template <typename Call>
int32_t guarded(Call call) noexcept {
    try {
        return call();
    } catch (const std::exception &) {
        return RR3036_COMM_LOST;
    }
}

}  // namespace

extern "C" {

RR3036_API int32_t RR3036_CALL AutoOpenComPort(uint8_t *scratch4, uint8_t *ReaderAddress,
                                               int32_t *PortIndex) {
    return guarded([&] {
        return rr3036::chosenBackend().AutoOpenComPort(scratch4, ReaderAddress, PortIndex);
    });
}

RR3036_API int32_t RR3036_CALL GetReaderInformation(uint8_t *ReaderAddress, uint8_t *scratch6a,
                                                    uint8_t *scratch1a, uint8_t *scratch6b,
                                                    uint8_t *scratch1b, int32_t PortIndex) {
    return guarded([&] {
        return rr3036::chosenBackend().GetReaderInformation(ReaderAddress, scratch6a, scratch1a,
                                                            scratch6b, scratch1b, PortIndex);
    });
}

RR3036_API int32_t RR3036_CALL OpenRf(uint8_t *ReaderAddress, int32_t PortIndex) {
    return guarded([&] { return rr3036::chosenBackend().OpenRf(ReaderAddress, PortIndex); });
}

RR3036_API int32_t RR3036_CALL Inventory(uint8_t *ReaderAddress, uint8_t *InventoryMode,
                                         uint8_t *InventoryOption, uint8_t *InventoryBuffer,
                                         uint8_t *TagCount, int32_t PortIndex) {
    return guarded([&] {
        return rr3036::chosenBackend().Inventory(ReaderAddress, InventoryMode, InventoryOption,
                                                 InventoryBuffer, TagCount, PortIndex);
    });
}

RR3036_API int32_t RR3036_CALL CloseSpecComPort(int32_t PortIndex) {
    return guarded([&] { return rr3036::chosenBackend().CloseSpecComPort(PortIndex); });
}

}  // extern "C"

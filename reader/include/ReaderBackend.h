#pragma once

// Not part of the C ABI: the five calls as a back-end of our library serves
// them. The exported functions hand every call to the back-end of the build.

#include <cstdint>

namespace rr3036 {

class ReaderBackend {
  public:
    virtual ~ReaderBackend() = default;

    virtual int32_t autoOpenComPort(uint8_t *scratch4, uint8_t *readerAddress,
                                    int32_t *portIndex) = 0;
    virtual int32_t getReaderInformation(uint8_t *readerAddress, uint8_t *scratch6a,
                                         uint8_t *scratch1a, uint8_t *scratch6b, uint8_t *scratch1b,
                                         int32_t portIndex) = 0;
    virtual int32_t openRf(uint8_t *readerAddress, int32_t portIndex) = 0;
    virtual int32_t inventory(uint8_t *readerAddress, uint8_t *inventoryMode,
                              uint8_t *inventoryOption, uint8_t *inventoryBuffer, uint8_t *tagCount,
                              int32_t portIndex) = 0;
    virtual int32_t closeSpecComPort(int32_t portIndex) = 0;
};

// The back-end every call goes to, chosen at the first call; one definition
// per build of the library.
ReaderBackend &chosenBackend();

}  // namespace rr3036

// A reader library with no reader behind it: every port search finds nothing.
// The program runs on it through LD_LIBRARY_PATH in place of librr3036.
// Built with READER_DOUBLE_WITHOUT_INVENTORY it lacks Inventory, as a
// library of another make or version might.
#define RR3036_BUILDING_LIBRARY
#include "reader/include/RR3036_DLL_Head.h"
#include "reader/include/cRR3036_Head.h"

extern "C" {

int32_t AutoOpenComPort(uint8_t *, uint8_t *, int32_t *PortIndex) {
    *PortIndex = -1;
    return RR3036_COMM_LOST;
}

int32_t GetReaderInformation(uint8_t *, uint8_t *, uint8_t *, uint8_t *, uint8_t *, int32_t) {
    return RR3036_INVALID_ARGUMENT;
}

int32_t OpenRf(uint8_t *, int32_t) {
    return RR3036_INVALID_ARGUMENT;
}

#ifndef READER_DOUBLE_WITHOUT_INVENTORY
int32_t Inventory(uint8_t *, uint8_t *, uint8_t *, uint8_t *, uint8_t *, int32_t) {
    return RR3036_INVALID_ARGUMENT;
}
#endif

int32_t CloseSpecComPort(int32_t) {
    return RR3036_INVALID_ARGUMENT;
}
}

#include "tester/HexByte.h"

#include <cstdio>

namespace tavik {

std::string HexByte(uint8_t value) {
    char digits[3];
    std::snprintf(digits, sizeof digits, "%02X", value);
    return digits;
}

}  // namespace tavik

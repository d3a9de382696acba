#pragma once

#include <cstdint>
#include <string>

namespace tavik {

// A byte as the station writes it: two upper-case hex digits.
std::string HexByte(uint8_t value);

}  // namespace tavik

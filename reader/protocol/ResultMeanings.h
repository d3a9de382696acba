#pragma once

#include <cstdint>

namespace rr3036::protocol {

// What a result code of cRR3036_Head.h means, in a few words ("reader lost,
// silent or port gone"); for a code it does not name, "an error of the
// reader or its library".
const char *resultMeaning(int32_t result);

}  // namespace rr3036::protocol

// What RR3036_HOST_START_SECONDS may hold.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "reader/bridge/HostStartBound.h"

namespace {

using rr3036::bridge::parseHostStartSeconds;
using std::chrono::milliseconds;
using std::chrono::seconds;

// A text as the variable could hold it, with the bound it must give; nullopt means it is refused.
struct Case {
    const char *text;
    std::optional<milliseconds> bound;
};

// Both ends of the range are allowed: 1 and 3600 pass, while 0 and 3601 are refused. Digits
// followed by a unit, a fraction or a leading space are refused too.
TEST(HostStartSeconds, WholeSecondsWithinTheRangeOnly) {
    const Case cases[] = {
        {"1", seconds{1}},       {"300", seconds{300}},  {"3600", seconds{3600}},
        {"0", std::nullopt},     {"3601", std::nullopt}, {"-5", std::nullopt},
        {"", std::nullopt},      {"ten", std::nullopt},  {"30s", std::nullopt},
        {"1.5", std::nullopt},   {" 30", std::nullopt},  {"99999999999999999999", std::nullopt},
        {nullptr, std::nullopt},
    };
    for (const Case &c : cases) {
        // The null case has no text to print, so it gets a name of its own.
        EXPECT_EQ(parseHostStartSeconds(c.text), c.bound) << (c.text ? c.text : "(unset)");
    }
}

}  // namespace

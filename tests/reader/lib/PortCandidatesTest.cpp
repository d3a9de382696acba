/*
 * Checks how the list of ports to try is put together from the system's ports and two environment
 * variables, which each test sets just before listing and clears afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reader/ports/PortCandidates.h"

namespace {

TEST(PortCandidatesTest, SplitsTheColonSeparatedListSkippingEmptyEntries) {
    using List = std::vector<std::string>;
    const std::vector<std::pair<std::string, List>> cases = {
        {"", {}},
        {"/dev/pts/3", {"/dev/pts/3"}},
        {"/dev/pts/3:/dev/ttyUSB0", {"/dev/pts/3", "/dev/ttyUSB0"}},
        {":/dev/pts/3::/dev/pts/4:", {"/dev/pts/3", "/dev/pts/4"}},
    };
    for (const auto &[text, expected] : cases) {
        EXPECT_EQ(rr3036::splitPortList(text), expected) << text;
    }
}

TEST(PortCandidatesTest, SystemPortsComeFirstThenTheEnvironmentsInOrder) {
    setenv(rr3036::kPortsVariable, "/dev/pts/97:/dev/pts/98", 1);
    const auto candidates = rr3036::listPortCandidates();
    unsetenv(rr3036::kPortsVariable);
    ASSERT_GE(candidates.size(), 2u);
    // The last two candidates are the environment's: of 5 candidates, 0 to 2 are the system's and
    // 3 and 4 come from the variable. With no system ports this is 0 and the loop is skipped.
    const size_t system = candidates.size() - 2;
    EXPECT_EQ(system, rr3036::listSystemPorts().size());
    for (size_t i = 1; i < system; ++i) {
        EXPECT_LT(candidates[i - 1], candidates[i]);
    }
    EXPECT_EQ(candidates[system], "/dev/pts/97");
    EXPECT_EQ(candidates[system + 1], "/dev/pts/98");
}

// A program told which port to check sets RR3036_PORTS_ONLY=1; any other value
// leaves the system's ports in.
TEST(PortCandidatesTest, PortsOnlyLeavesTheSystemsPortsOut) {
    setenv(rr3036::kPortsVariable, "/dev/pts/97", 1);
    setenv(rr3036::kPortsOnlyVariable, "1", 1);
    const auto only = rr3036::listPortCandidates();
    setenv(rr3036::kPortsOnlyVariable, "0", 1);
    const auto all = rr3036::listPortCandidates();
    unsetenv(rr3036::kPortsOnlyVariable);
    unsetenv(rr3036::kPortsVariable);
    EXPECT_EQ(only, std::vector<std::string>{"/dev/pts/97"});
    // With "0" the system's ports are back, and the one from the variable is added to them.
    EXPECT_EQ(all.size(), rr3036::listSystemPorts().size() + 1);
}

}  // namespace

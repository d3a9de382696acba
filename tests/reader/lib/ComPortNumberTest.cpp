// What only the Windows library does: COM ports in number order, and PortIndex
// as the number of the port, so that the station's "COM<n>" is the real one.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "reader/include/RR3036_DLL_Head.h"
#include "reader/include/cRR3036_Head.h"
#include "reader/ports/PortCandidates.h"
#include "tests/support/EmulatorProcess.h"

namespace {

// Gives 12 for "COM12" and -1 for a name that does not begin with COM. Numbers are needed because
// as text "COM10" sorts before "COM9".
int comNumber(const std::string &port) {
    return port.rfind("COM", 0) == 0 ? std::stoi(port.substr(3)) : -1;
}

TEST(ComPortNumberTest, SystemPortsComeInNumberOrderWithTheEmulatorsAmongThem) {
    rr3036::testing::EmulatorProcess emulator;
    const auto ports = rr3036::listSystemPorts();
    ASSERT_GE(ports.size(), 2u) << "the emulator's port and the decoy above it";
    for (size_t i = 1; i < ports.size(); ++i) {
        // Strictly less, so a port listed twice fails too, as do two neighbours without a COM
        // number, both -1.
        EXPECT_LT(comNumber(ports[i - 1]), comNumber(ports[i])) << ports[i - 1] << ", " << ports[i];
    }
    EXPECT_NE(std::find(ports.begin(), ports.end(), emulator.port()), ports.end());
}

TEST(ComPortNumberTest, PortIndexIsTheNumberOfTheReadersComPort) {
    rr3036::testing::EmulatorProcess emulator;
    std::array<uint8_t, 4> scratch{};
    uint8_t address = RR3036_BROADCAST_ADDRESS;
    int32_t portIndex = -1;
    ASSERT_EQ(AutoOpenComPort(scratch.data(), &address, &portIndex), RR3036_OK);
    // The index must be the number in the port's name, not its place in the list.
    EXPECT_EQ(portIndex, comNumber(emulator.port()));
    EXPECT_EQ(CloseSpecComPort(portIndex), RR3036_OK);
}

TEST(ComPortNumberTest, PortsOfTheEnvironmentAreSeparatedBySemicolons) {
    // A colon cannot separate entries here, since it is part of "C:\dev\port"; the empty entries
    // at both ends and in the middle are dropped.
    EXPECT_EQ(rr3036::splitPortList(";\\\\.\\COM3;;C:\\dev\\port;"),
              (std::vector<std::string>{"\\\\.\\COM3", "C:\\dev\\port"}));
}

}  // namespace

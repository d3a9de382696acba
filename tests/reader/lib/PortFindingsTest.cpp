// librr3036's diagnostics: what its last AutoOpenComPort found on each port
// it tried, as tavik-reader-check reads them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "reader/common/EnvironmentVariables.h"
#include "reader/include/RR3036_DLL_Head.h"
#include "reader/include/cRR3036_Head.h"
#include "reader/include/rr3036_diagnostics.h"
#include "reader/lib/SerialLine.h"
#include "tests/support/EmulatorProcess.h"

namespace {

using rr3036::testing::EmulatorProcess;
using Finding = std::pair<std::string, int32_t>;

// Asks for position 0, 1, 2 and so on until a negative finding says that there are no more, and so
// returns the ports in the order in which they were tried.
std::vector<Finding> portsTried() {
    std::vector<Finding> tried;
    std::array<char, 256> port{};
    int32_t answer = 0;
    for (int32_t position = 0;; ++position) {
        const int32_t finding = rr3036_port_tried(position, port.data(), port.size(), &answer);
        if (finding < 0) return tried;
        tried.emplace_back(port.data(), finding);
    }
}

// AutoOpenComPort over exactly `ports`, in their order; the port index, or -1.
int32_t openOver(const std::vector<std::string> &ports) {
    // Joined with colons, the separator that the port list uses: two ports give "a:b".
    std::string list;
    for (const std::string &port : ports) list += (list.empty() ? "" : ":") + port;
    setenv(rr3036::kPortsVariable, list.c_str(), 1);
    setenv(rr3036::kPortsOnlyVariable, "1", 1);
    std::array<uint8_t, 4> scratch{};
    uint8_t address = RR3036_BROADCAST_ADDRESS;
    int32_t portIndex = -1;
    // The result is not needed, as portIndex keeps its -1 unless the open sets it.
    AutoOpenComPort(scratch.data(), &address, &portIndex);
    unsetenv(rr3036::kPortsOnlyVariable);
    return portIndex;
}

// Supplies two paths on which no reader can be opened: one that does not exist and one that is an
// ordinary file, created for each test and deleted after it.
class PortFindingsTest : public ::testing::Test {
  protected:
    PortFindingsTest() {
        std::FILE *file = std::fopen(notSerial.c_str(), "w");
        std::fclose(file);
    }
    ~PortFindingsTest() override { unlink(notSerial.c_str()); }

    const std::string absent = "/nonexistent/ttyUSB9";
    const std::string notSerial = ::testing::TempDir() + "port-findings-plain-file";
};

TEST_F(PortFindingsTest, EachPortPassedByIsKeptWithWhyInTheOrderTried) {
    EmulatorProcess held;
    EmulatorProcess silent;
    EmulatorProcess reader;
    ASSERT_EQ(silent.command("silent"), "ok");
    rr3036::OpenFailure failure{};
    // Keeps the port open until the end of the test, which is what makes it busy for the open
    // below. Releasing it earlier would let that open find a reader there.
    const auto holder = rr3036::openSerialLine(held.port(), failure);
    ASSERT_NE(holder, nullptr);

    const int32_t portIndex =
        openOver({absent, notSerial, held.port(), silent.port(), reader.port()});
    // The index counts the listed ports from 1, including those passed by; the answering reader is
    // the fifth.
    ASSERT_EQ(portIndex, 5);
    EXPECT_EQ(portsTried(), (std::vector<Finding>{{absent, RR3036_PORT_ABSENT},
                                                  {notSerial, RR3036_PORT_NOT_SERIAL},
                                                  {held.port(), RR3036_PORT_BUSY},
                                                  {silent.port(), RR3036_PORT_NO_ANSWER},
                                                  {reader.port(), RR3036_PORT_OPENED}}));
    EXPECT_EQ(CloseSpecComPort(portIndex), RR3036_OK);
}

TEST_F(PortFindingsTest, OnlyTheLastOpenIsKept) {
    EmulatorProcess reader;
    // Leaves two findings behind, so that the shorter list of the next open would show any that
    // were not cleared.
    const int32_t portIndex = openOver({absent, reader.port()});
    ASSERT_EQ(portIndex, 2);
    ASSERT_EQ(CloseSpecComPort(portIndex), RR3036_OK);
    EXPECT_EQ(openOver({notSerial}), -1);
    EXPECT_EQ(portsTried(), (std::vector<Finding>{{notSerial, RR3036_PORT_NOT_SERIAL}}));
}

TEST_F(PortFindingsTest, ANameTooLongIsCutAndEnded) {
    openOver({absent});
    std::array<char, 6> port{};
    // Filled so that the ending zero can only come from the call: of the 6 characters, 5 hold
    // "/none" and the last one ends the string.
    port.fill('x');
    int32_t answer = -1;
    EXPECT_EQ(rr3036_port_tried(0, port.data(), port.size(), &answer), RR3036_PORT_ABSENT);
    EXPECT_EQ(std::string(port.data()), absent.substr(0, 5));
    // Just one port was tried, so position 1 is already past the end; a negative position gets -1
    // as well.
    EXPECT_EQ(rr3036_port_tried(1, port.data(), port.size(), &answer), -1);
    EXPECT_EQ(rr3036_port_tried(-1, port.data(), port.size(), &answer), -1);
}

}  // namespace

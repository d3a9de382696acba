// The station's reader library on 64-bit Windows: the bridge client starts
// rr3036-host.exe beside the program, which loads RR3036.dll beside itself
// (here the fake reader DLL). The client keeps its host for the process's
// life, so each case runs in a process of its own (see CMakeLists.txt).
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <string>

#include "reader/bridge/CallBounds.h"
#include "reader/include/RR3036_DLL_Head.h"
#include "reader/include/cRR3036_Head.h"
#include "tests/doubles/vendor-dll/FakeRecords.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr milliseconds kMargin{1000};  // room for a loaded machine
// Fills the buffer before an inventory, so that a byte the call left alone can be told from one it
// wrote.
constexpr uint8_t kGuard = 0xA5;

class Win32Client : public ::testing::Test {
  protected:
    // A null name deletes the variable, so a host started after this inherits no fault.
    void SetUp() override { fault(nullptr); }

    // The fault the next host's DLL plays: the environment passes to it.
    static void fault(const char *name) { SetEnvironmentVariableA("FAKE_READER_FAULT", name); }

    // The port goes back to -1 first, so a number left from an earlier open cannot pass for the
    // new one.
    int32_t open() {
        std::array<uint8_t, 4> scratch{};
        port_ = -1;
        return AutoOpenComPort(scratch.data(), &address_, &port_);
    }

    // The buffer is refilled with guard bytes on each call, so onlyRecordsWritten judges the
    // latest inventory alone. The time taken covers the Inventory call and nothing around it.
    int32_t inventory(uint8_t &count, milliseconds &took) {
        buffer_.fill(kGuard);
        uint8_t mode = RR3036_INVENTORY_MODE;
        uint8_t option = RR3036_INVENTORY_OPTION;
        const auto start = Clock::now();
        const int32_t result = Inventory(&address_, &mode, &option, buffer_.data(), &count, port_);
        took = std::chrono::duration_cast<milliseconds>(Clock::now() - start);
        return result;
    }

    // The first count records must equal the fake ones byte for byte, and the rest of the buffer
    // must still hold the guard. With count 0 the loop is skipped and the whole buffer must be
    // untouched.
    bool onlyRecordsWritten(size_t count) const {
        for (size_t tag = 0; tag < count; ++tag) {
            const auto record = fakeRecord(tag);
            if (!std::equal(record.begin(), record.end(),
                            buffer_.begin() + static_cast<long>(tag * RR3036_RECORD_SIZE))) {
                return false;
            }
        }
        return std::all_of(buffer_.begin() + static_cast<long>(count * RR3036_RECORD_SIZE),
                           buffer_.end(), [](uint8_t byte) { return byte == kGuard; });
    }

    uint8_t address_ = RR3036_BROADCAST_ADDRESS;
    int32_t port_ = -1;
    std::array<uint8_t, RR3036_INVENTORY_BUFFER_SIZE> buffer_{};
};

// The open comes first because it fills in port_, which the four later calls pass on.
TEST_F(Win32Client, ForwardsTheFiveCallsWithTheRecordsIntact) {
    ASSERT_EQ(open(), RR3036_OK);
    EXPECT_EQ(port_, 3);
    std::array<uint8_t, 6> information{}, other{};
    uint8_t a = 0, b = 0;
    EXPECT_EQ(GetReaderInformation(&address_, information.data(), &a, other.data(), &b, port_),
              RR3036_OK);
    EXPECT_EQ(information, (std::array<uint8_t, 6>{1, 2, 3, 1, 30, 5}));
    EXPECT_EQ(OpenRf(&address_, port_), RR3036_OK);
    uint8_t count = 0;
    milliseconds took{};
    ASSERT_EQ(inventory(count, took), RR3036_OK);
    EXPECT_EQ(count, 4);
    EXPECT_TRUE(onlyRecordsWritten(count));
    EXPECT_EQ(CloseSpecComPort(port_), RR3036_OK);
}

class Win32ClientFault : public Win32Client, public ::testing::WithParamInterface<const char *> {};

// The fault is set before the open, since the host takes its environment when it starts. After the
// failed call the client stays without a host, so a second inventory must fail as well until
// another open.
TEST_P(Win32ClientFault, GivesCommLostInTimeAndTheNextOpenWorks) {
    fault(GetParam());
    ASSERT_EQ(open(), RR3036_OK);
    uint8_t count = 0;
    milliseconds took{};
    EXPECT_EQ(inventory(count, took), RR3036_COMM_LOST);
    // A hanging host must not hold the caller: the call has to return within the bridge's own
    // bound for an inventory, plus one second.
    EXPECT_LT(took, rr3036::bridge::bridgedBound(rr3036::bridge::wire::Call::Inventory) + kMargin);
    // A failed call must leave the caller's buffer as it was, even when the host sent garbage.
    EXPECT_TRUE(onlyRecordsWritten(0));
    EXPECT_EQ(inventory(count, took), RR3036_COMM_LOST) << "no host until the next open";

    // Cleared before the open, or the new host would play the same fault again.
    fault(nullptr);
    ASSERT_EQ(open(), RR3036_OK);
    EXPECT_EQ(inventory(count, took), RR3036_OK);
    EXPECT_EQ(count, 4);
}

// The fault's name ends the test's name, as in GivesCommLostInTimeAndTheNextOpenWorks/hang, so a
// single fault can be run by filter.
INSTANTIATE_TEST_SUITE_P(HostFaults, Win32ClientFault, ::testing::Values("exit", "hang", "garbage"),
                         [](const auto &info) { return std::string(info.param); });

}  // namespace

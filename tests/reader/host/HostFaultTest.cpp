// librr3036 with RR3036_VENDOR_DLL set: the five calls through rr3036-host
// under Wine, the records intact, and every way the host can fail.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <ostream>
#include <string>

#include "reader/bridge/CallBounds.h"
#include "reader/bridge/HostStartBound.h"
#include "reader/common/EnvironmentVariables.h"
#include "reader/include/RR3036_DLL_Head.h"
#include "reader/include/cRR3036_Head.h"
#include "reader/wire/HostMessages.h"
#include "tests/doubles/vendor-dll/FakeRecords.h"
#include "tests/reader/host/HostSetup.h"
#include "tools/reader-check/HostErrorCapture.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Room for a loaded machine on top of each call's bound.
constexpr milliseconds kMargin{1000};
using rr3036::bridge::bridgedBound;
using rr3036::bridge::libraryBound;
using rr3036::bridge::wire::Call;
// Upper limit for a failed inventory, to which kMargin is added; the lower limit for a hung host
// comes from libraryBound() instead.
constexpr milliseconds kInventoryBound = bridgedBound(Call::Inventory);
constexpr milliseconds kOpenBound = bridgedBound(Call::AutoOpenComPort);
// Fills the caller's buffer before each inventory, so that a byte which is still 0xA5 afterwards
// counts as not written.
constexpr uint8_t kGuard = 0xA5;

// What one Inventory call left behind. The whole buffer is kept, not just the records, because the
// tests also check the bytes that must stay untouched.
struct Inventoried {
    int32_t result = -1;
    uint8_t count = 0;
    std::array<uint8_t, RR3036_INVENTORY_BUFFER_SIZE> buffer{};
    milliseconds took{0};
};

// Holds what one open hands to the calls after it: open() stores the reader address and the port
// index, and inventory() and the tests pass them on. A test therefore calls open() before anything
// else. The faults and variants come from environment variables, which have to be set before the
// open that is to meet them.
class VendorBridge : public ::testing::Test {
  protected:
    // Variables set with setenv outlive a test, so each test starts by clearing the fault, the tag
    // count and the start bound that an earlier one may have left.
    void SetUp() override { useVendorBridge(); }

    int32_t open() {
        std::array<uint8_t, 4> scratch{};
        address_ = RR3036_BROADCAST_ADDRESS;
        // Reset on every open, so that a port index from an earlier open cannot pass for the
        // outcome of this one.
        port_ = -1;
        const auto start = Clock::now();
        const int32_t result = AutoOpenComPort(scratch.data(), &address_, &port_);
        // Cutting to whole milliseconds changes no comparison with a bound of whole milliseconds:
        // 99.9 ms becomes 99 and is still below 100.
        openTook_ = std::chrono::duration_cast<milliseconds>(Clock::now() - start);
        return result;
    }

    Inventoried inventory() {
        Inventoried done;
        done.buffer.fill(kGuard);
        uint8_t mode = RR3036_INVENTORY_MODE;
        uint8_t option = RR3036_INVENTORY_OPTION;
        const auto start = Clock::now();
        done.result = Inventory(&address_, &mode, &option, done.buffer.data(), &done.count, port_);
        done.took = std::chrono::duration_cast<milliseconds>(Clock::now() - start);
        return done;
    }

    // A healthy host and DLL again: the next open starts a fresh host that works.
    void expectFreshOpenWorks() {
        // Has to come before the open, or the new host would meet the same fault again.
        useVendorBridge();
        // A failed ASSERT leaves only this helper, not the test that called it, so callers make
        // this their last step.
        ASSERT_EQ(open(), RR3036_OK);
        EXPECT_EQ(port_, 3);
        const Inventoried done = inventory();
        EXPECT_EQ(done.result, RR3036_OK);
        // With FAKE_READER_TAGS cleared the fake DLL reports 4 tags.
        EXPECT_EQ(done.count, 4);
        EXPECT_EQ(CloseSpecComPort(port_), RR3036_OK);
    }

    uint8_t address_ = RR3036_BROADCAST_ADDRESS;
    int32_t port_ = -1;
    milliseconds openTook_{0};
};

// The parameter is the number of tags that the fake DLL is told to report.
class RecordsThroughTheHost : public VendorBridge, public ::testing::WithParamInterface<int> {};

TEST_P(RecordsThroughTheHost, ArriveIntactAndNothingBeyondThem) {
    const int tags = GetParam();
    // Goes after SetUp(), which clears the variable, and before open(), which starts the host.
    setenv("FAKE_READER_TAGS", std::to_string(tags).c_str(), 1);
    ASSERT_EQ(open(), RR3036_OK);
    EXPECT_EQ(port_, 3);
    // The address went in as RR3036_BROADCAST_ADDRESS and must come back as the reader's own, 0,
    // which the calls below then use.
    EXPECT_EQ(address_, 0);
    std::array<uint8_t, 6> information{};
    std::array<uint8_t, 1> a{}, b{};
    std::array<uint8_t, 6> other{};
    EXPECT_EQ(GetReaderInformation(&address_, information.data(), a.data(), other.data(), b.data(),
                                   port_),
              RR3036_OK);
    EXPECT_EQ(information, (std::array<uint8_t, 6>{1, 2, 3, 1, 30, 5}));
    EXPECT_EQ(OpenRf(&address_, port_), RR3036_OK);

    const Inventoried done = inventory();
    ASSERT_EQ(done.result, RR3036_OK);
    // Ends the test on a wrong count, since the checks below take the records to fill exactly the
    // first tags * RR3036_RECORD_SIZE bytes.
    ASSERT_EQ(done.count, tags);
    for (int tag = 0; tag < tags; ++tag) {
        const auto record = fakeRecord(static_cast<size_t>(tag));
        EXPECT_TRUE(std::equal(record.begin(), record.end(),
                               done.buffer.begin() + tag * RR3036_RECORD_SIZE))
            << "record " << tag;
    }
    // The DLL filled its whole buffer; only the records may cross.
    EXPECT_TRUE(std::all_of(done.buffer.begin() + tags * RR3036_RECORD_SIZE, done.buffer.end(),
                            [](uint8_t byte) { return byte == kGuard; }));
    EXPECT_EQ(CloseSpecComPort(port_), RR3036_OK);
}

// With 0 tags the record loop does not run and the whole buffer must still hold the guard; 255 is
// the highest count that the uint8_t can carry.
INSTANTIATE_TEST_SUITE_P(TagCounts, RecordsThroughTheHost, ::testing::Values(0, 4, 255));

TEST_F(VendorBridge, DecoratedExportNamesAreFound) {
    // Swaps the DLL that SetUp() chose; the open and the calls after it must then work just as
    // with the plain names.
    useVendorBridge("fake-reader-decorated.dll");
    ASSERT_EQ(open(), RR3036_OK);
    EXPECT_EQ(OpenRf(&address_, port_), RR3036_OK);
    const Inventoried done = inventory();
    EXPECT_EQ(done.result, RR3036_OK);
    EXPECT_EQ(done.count, 4);
    EXPECT_EQ(CloseSpecComPort(port_), RR3036_OK);
}

// A host that fails in the middle of an inventory.
struct InventoryFault {
    const char *name;
    const char *dll;
    // Value for FAKE_READER_FAULT, or nullptr when the DLL itself is what is wrong.
    const char *fault;
};

void PrintTo(const InventoryFault &fault, std::ostream *out) {
    *out << fault.name;
}

class FailingInventory : public VendorBridge,
                         public ::testing::WithParamInterface<InventoryFault> {};

TEST_P(FailingInventory, GivesCommLostInTimeAndTheNextOpenWorks) {
    const InventoryFault &fault = GetParam();
    useVendorBridge(fault.dll);
    if (fault.fault != nullptr) {
        // Must follow useVendorBridge(), which clears this variable.
        setenv("FAKE_READER_FAULT", fault.fault, 1);
    }
    // The open has to succeed, as the fault is meant to strike only in the inventory.
    ASSERT_EQ(open(), RR3036_OK);
    const Inventoried failed = inventory();
    EXPECT_EQ(failed.result, RR3036_COMM_LOST);
    EXPECT_LT(failed.took, kInventoryBound + kMargin);
    // A failed call must leave the caller's buffer alone, even where the host had already sent
    // something, as in the garbage case.
    EXPECT_TRUE(std::all_of(failed.buffer.begin(), failed.buffer.end(),
                            [](uint8_t byte) { return byte == kGuard; }));

    // The host has been ended: later calls fail at once until the next open.
    const Inventoried later = inventory();
    EXPECT_EQ(later.result, RR3036_COMM_LOST);
    EXPECT_LT(later.took, milliseconds{100});
    expectFreshOpenWorks();
}

// The lambda turns each name into the test's suffix, so names must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    HostFaults, FailingInventory,
    ::testing::Values(InventoryFault{"killed_mid_call", "fake-reader.dll", "exit"},
                      InventoryFault{"hung", "fake-reader.dll", "hang"},
                      InventoryFault{"garbage_on_its_output", "fake-reader.dll", "garbage"},
                      InventoryFault{"dll_lacks_the_function", "fake-reader-without-inventory.dll",
                                     nullptr}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(VendorBridge, HungHostIsWaitedForUntilTheBoundOnly) {
    setenv("FAKE_READER_FAULT", "hang", 1);
    ASSERT_EQ(open(), RR3036_OK);
    const Inventoried failed = inventory();
    EXPECT_EQ(failed.result, RR3036_COMM_LOST);
    // Complements the upper limit in FailingInventory: giving up earlier than libraryBound() would
    // cut off a reader that is slow but still within its time.
    EXPECT_GE(failed.took, libraryBound(Call::Inventory));
}

// An open that cannot reach a working host, and the line on standard error
// that says why, which tavik-reader-check shows.
struct OpenFault {
    const char *name;
    const char *variable;
    // A std::string rather than a pointer, because some cases build the value with win64Product(),
    // whose result is a temporary.
    std::string value;
    const char *wine;  // RR3036_WINE for the case, when not Wine
    std::string says;  // the start of that line
};

void PrintTo(const OpenFault &fault, std::ostream *out) {
    *out << fault.name;
}

class FailingOpen : public VendorBridge, public ::testing::WithParamInterface<OpenFault> {};

TEST_P(FailingOpen, GivesCommLostAndNoPortInTimeAndTheNextOpenWorks) {
    const OpenFault &fault = GetParam();
    // Spoils a single variable of the working setup that SetUp() made; the rest stays valid, so
    // the failure can be put down to this one.
    setenv(fault.variable, fault.value.c_str(), 1);
    if (fault.wine != nullptr) {
        setenv("RR3036_WINE", fault.wine, 1);
    }
    std::string messages;
    {
        // Lives only in this block, so that the capture covers the failing open and not the fresh
        // one after it.
        tavik::check::HostErrorCapture hostErrors;
        EXPECT_EQ(open(), RR3036_COMM_LOST);
        messages = hostErrors.take();
    }
    EXPECT_EQ(port_, -1);
    EXPECT_LT(openTook_, kOpenBound + kMargin);
    // The added newlines tie the match to the start of a line, the first one included: with
    // messages "a\nb", the search for "\nb" succeeds, while a "b" in the middle of a line does not
    // count.
    EXPECT_NE(("\n" + messages).find("\n" + fault.says), std::string::npos)
        << "no line starting: " << fault.says << "\n"
        << messages;
    expectFreshOpenWorks();
}

INSTANTIATE_TEST_SUITE_P(
    HostFaults, FailingOpen,
    ::testing::Values(
        OpenFault{"dll_not_there", "RR3036_VENDOR_DLL", "/nonexistent/RR3036.dll", nullptr,
                  std::string(rr3036::bridge::kDllNotLoaded) + "Z:\\nonexistent\\RR3036.dll: "},
        OpenFault{"wine_not_there", "RR3036_WINE", "/nonexistent/wine", nullptr,
                  std::string(rr3036::bridge::kHostNotStarted) +
                      "/nonexistent/wine: No such file or directory"},
        // A Windows program is no Linux program, whatever its permissions.
        OpenFault{"wine_not_a_linux_program", "RR3036_WINE", win64Product("rr3036-host.exe"),
                  nullptr,
                  std::string(rr3036::bridge::kHostNotStarted) + win64Product("rr3036-host.exe") +
                      ": Exec format error"},
        // Wine runs no DLL as a program, and says so on the host's output.
        OpenFault{"host_wine_cannot_run", "RR3036_HOST", win64Product("fake-reader.dll"), nullptr,
                  std::string(rr3036::bridge::kHostNotStarted) + "it wrote no reply but: "},
        // The script is the host.
        OpenFault{"host_that_ends_at_once", "RR3036_HOST", "/dev/null", "/bin/sh",
                  std::string(rr3036::bridge::kHostNotStarted) + "it ended before its first reply"},
        OpenFault{"garbage_host", "RR3036_HOST", GARBAGE_HOST, "/bin/sh",
                  std::string(rr3036::bridge::kHostNotStarted) +
                      "it wrote no reply but: RH not a reply"}),
    [](const auto &info) { return std::string(info.param.name); });

// A Wine that takes its time to start the host, against the bound that
// RR3036_HOST_START_SECONDS sets for an open which starts one.
struct SlowStart {
    const char *name;
    milliseconds wineDelay;
    const char *startSeconds;
    int32_t result;
};

void PrintTo(const SlowStart &start, std::ostream *out) {
    *out << start.name;
}

class SlowHostStart : public VendorBridge, public ::testing::WithParamInterface<SlowStart> {};

TEST_P(SlowHostStart, IsAllowedTheTimeTheVariableGives) {
    const SlowStart &start = GetParam();
    // The program at SLOW_WINE takes the place of Wine and learns from the variable of the same
    // name which Wine to run after its wait.
    setenv("RR3036_WINE", SLOW_WINE, 1);
    setenv("SLOW_WINE", WINE_RUN, 1);
    // Dividing by 1000.0 keeps fractions of a second: 4000 ms is passed as "4.000000".
    setenv("SLOW_WINE_SECONDS", std::to_string(start.wineDelay.count() / 1000.0).c_str(), 1);
    setenv(rr3036::kHostStartVariable, start.startSeconds, 1);
    EXPECT_EQ(open(), start.result);
    if (start.result == RR3036_OK) {
        EXPECT_EQ(CloseSpecComPort(port_), RR3036_OK);
    } else {
        // Returning before the delay is over shows that the open gave up at its bound instead of
        // waiting for the slow start.
        EXPECT_LT(openTook_, start.wineDelay);
    }
}

// The first case waits a second longer than the usual open bound but is allowed 30 s, so it opens.
// The second needs 4 s and is allowed 1 s, so it fails.
INSTANTIATE_TEST_SUITE_P(HostStart, SlowHostStart,
                         ::testing::Values(SlowStart{"longer_than_the_open_bound",
                                                     kOpenBound + milliseconds{1000}, "30",
                                                     RR3036_OK},
                                           SlowStart{"longer_than_a_shorter_bound",
                                                     milliseconds{4000}, "1", RR3036_COMM_LOST}),
                         [](const auto &info) { return std::string(info.param.name); });

}  // namespace

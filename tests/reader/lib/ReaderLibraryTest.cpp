// librr3036 against reader-emulator over a real pseudo-terminal.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/EmulatorProcess.h"
#ifndef _WIN32
#include "tests/support/KillChildren.h"
#endif
#include "reader/common/Timeouts.h"
#include "reader/include/RR3036_DLL_Head.h"
#include "reader/include/cRR3036_Head.h"
#include "reader/ports/PortCandidates.h"
#include "reader/protocol/Messages.h"

namespace {

using rr3036::testing::EmulatorProcess;
using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::milliseconds;

// Fill byte that shows where the library wrote. A record can hold it too (serial 238 ends in EE),
// so the tests look for it only where nothing should have been written.
constexpr uint8_t kUntouched = 0xEE;
// Only for a loaded machine: a call that overran its bound by this much is caught.
constexpr Milliseconds kSlack{700};

// Writes a tag the way the emulator's commands take it: DSFID 0x12 and serial 1 give
// "12:E004010000000001". That is 19 characters and the terminator, so 32 bytes are enough.
std::string tagText(uint8_t dsfid, unsigned serial) {
    char text[32];
    std::snprintf(text, sizeof text, "%02X:E0040100%08X", dsfid, serial);
    return text;
}

// The same tag as the nine bytes the library should deliver: the DSFID, then the UID with its
// highest byte first. The fixed bytes E0 04 01 00 must stay equal to the text in tagText(), or
// every comparison of records fails.
std::vector<uint8_t> tagRecord(uint8_t dsfid, unsigned serial) {
    return {dsfid,
            0xE0,
            0x04,
            0x01,
            0x00,
            static_cast<uint8_t>(serial >> 24),
            static_cast<uint8_t>(serial >> 16),
            static_cast<uint8_t>(serial >> 8),
            static_cast<uint8_t>(serial)};
}

// The number the library gives the emulator's port among the ports it tries:
// its position on POSIX, its COM number on Windows and through the vendor's
// DLL, whose COM ports Linux does not list.
int32_t expectedPortIndex(const std::string &port) {
    if (std::getenv("RR3036_VENDOR_DLL") != nullptr) {
        // "COM12" gives 12. A name without the prefix gives -1, the value the fixture uses for no
        // port.
        return port.rfind("COM", 0) == 0 ? std::atoi(port.c_str() + 3) : -1;
    }
    const auto candidates = rr3036::listPortCandidates();
    const auto found =
        std::find_if(candidates.begin(), candidates.end(),
                     [&](const std::string &candidate) { return candidate == port; });
    // The end iterator is tested first because it must not be dereferenced. The position is handed
    // to portIndexOf() along with the name, since which of the two decides the number depends on
    // the platform.
    return found == candidates.end()
               ? -1
               : rr3036::portIndexOf(*found, static_cast<size_t>(found - candidates.begin()));
}

// GoogleTest builds a new fixture for each test, so each one gets its own emulator process, with
// the port closed and the address set to broadcast. TearDown() runs before the members are
// destroyed, so the port is closed while the emulator object still exists.
class ReaderLibraryTest : public ::testing::Test {
  protected:
    // The default argument lets TEST_F build the fixture without arguments; a derived fixture
    // passes command-line arguments for the emulator here.
    explicit ReaderLibraryTest(const std::vector<std::string> &arguments = {})
        : emulator(arguments) {
        buffer.fill(kUntouched);
    }

    void TearDown() override {
        // TearDown() also runs when an ASSERT has ended the test early. A test that closes the
        // port itself sets portIndex to -1, so that the number is not closed a second time here.
        if (portIndex > 0) {
            CloseSpecComPort(portIndex);
        }
    }

    // Both address and portIndex are written by the call: address becomes that of the reader that
    // answered, and the later calls send it back to the library.
    int32_t open() {
        std::array<uint8_t, 4> scratch{};
        return AutoOpenComPort(scratch.data(), &address, &portIndex);
    }

    // The station's connect sequence.
    void connect() {
        // An ASSERT needs a function that returns void and leaves only that function. After a
        // failure here the test body still goes on, with the failure recorded.
        ASSERT_EQ(open(), RR3036_OK);
        std::array<uint8_t, 6> scratch6a{}, scratch6b{};
        uint8_t scratch1a = 0, scratch1b = 0;
        ASSERT_EQ(GetReaderInformation(&address, scratch6a.data(), &scratch1a, scratch6b.data(),
                                       &scratch1b, portIndex),
                  RR3036_OK);
        // The reader reports its limit as a count of units, which becomes a duration here. The
        // timing tests take their delays and bounds from it, so they follow whatever limit the
        // emulator reports.
        limit = scratch6a[rr3036::protocol::kInventoryTimeLimitAt] *
                rr3036::protocol::kInventoryTimeLimitUnit;
        // Without this step an inventory finds no tag even when tags are laid, as
        // InventoryBeforeRfIsSwitchedOnFindsNoTag shows.
        ASSERT_EQ(OpenRf(&address, portIndex), RR3036_OK);
    }

    // Has the emulator answer inventories at the end of the reader's limit.
    void delayToTheLimit() {
        // Needs connect() first: until then limit is 0, and the command would ask for no delay at
        // all.
        ASSERT_EQ(emulator.command("delay " + std::to_string(limit.count())), "ok");
    }

    // Mode and option go in by pointer, so each call gets fresh copies. buffer and tagCount are
    // deliberately not reset here: tests preset them to see whether a failed call wrote to them.
    int32_t inventory() {
        uint8_t mode = RR3036_INVENTORY_MODE;
        uint8_t option = RR3036_INVENTORY_OPTION;
        return Inventory(&address, &mode, &option, buffer.data(), &tagCount, portIndex);
    }

    // Replaces the tags in the emulator's field. DSFIDs run from 0x12 to 0x15 and start again,
    // while the serial is the index, which keeps the UIDs distinct. Two tags give "tags
    // 12:E004010000000000 13:E004010000000001"; a count of 0 sends the bare word and empties the
    // field.
    void layTags(size_t count) {
        std::string line = "tags";
        for (size_t i = 0; i < count; ++i) {
            line += " " + tagText(static_cast<uint8_t>(0x12 + i % 4), static_cast<unsigned>(i));
        }
        ASSERT_EQ(emulator.command(line), "ok");
    }

    // Builds the records for the tags of layTags(count), in the order they were laid. The DSFID
    // and serial formulas must match those in layTags(). For 255 tags the result is 255 * 9 = 2295
    // bytes.
    std::vector<uint8_t> expectedRecords(size_t count) {
        std::vector<uint8_t> records;
        for (size_t i = 0; i < count; ++i) {
            const auto record =
                tagRecord(static_cast<uint8_t>(0x12 + i % 4), static_cast<unsigned>(i));
            records.insert(records.end(), record.begin(), record.end());
        }
        return records;
    }

    EmulatorProcess emulator;
    // The inventory time limit the reader reported when connected.
    Milliseconds limit{0};
    // Goes in as the address to ask and comes back as the address that answered, so after open()
    // it is normally no longer the broadcast address.
    uint8_t address = RR3036_BROADCAST_ADDRESS;
    // -1 means that no port is open; TearDown() relies on it.
    int32_t portIndex = -1;
    uint8_t tagCount = 0;
    std::array<uint8_t, RR3036_INVENTORY_BUFFER_SIZE> buffer{};
};

TEST_F(ReaderLibraryTest, FindsTheReaderAndNumbersItsPort) {
    ASSERT_EQ(open(), RR3036_OK);
    EXPECT_EQ(portIndex, expectedPortIndex(emulator.port()));
    // An emulator started without an address argument answers as 0x00, so the broadcast value set
    // beforehand must have been overwritten.
    EXPECT_EQ(address, 0x00);
}

TEST_F(ReaderLibraryTest, ReopensAfterTheStationClosedThePort) {
    connect();
    ASSERT_EQ(CloseSpecComPort(portIndex), RR3036_OK);
    // Forgets the closed number, so that TearDown() does not close it again if the second
    // connect() fails.
    portIndex = -1;
    connect();
    layTags(4);
    EXPECT_EQ(inventory(), RR3036_OK);
}

TEST_F(ReaderLibraryTest, InventoryDeliversEveryRecordAndWritesNothingBeyond) {
    connect();
    // One record, a few, and 255, the highest number the one-byte tagCount can hold.
    for (size_t count : {size_t{1}, size_t{4}, size_t{255}}) {
        SCOPED_TRACE(count);
        // Each round lays the same first tags as the round before. Without the refill, records
        // left in the buffer could pass for newly delivered ones.
        buffer.fill(kUntouched);
        layTags(count);
        ASSERT_EQ(inventory(), RR3036_OK);
        ASSERT_EQ(tagCount, count);
        const auto expected = expectedRecords(count);
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), buffer.begin()));
        // The part after the last record must still hold the fill byte. With 4 tags the check
        // starts at byte 36.
        EXPECT_TRUE(std::all_of(buffer.begin() + static_cast<std::ptrdiff_t>(expected.size()),
                                buffer.end(), [](uint8_t byte) { return byte == kUntouched; }));
    }
}

TEST_F(ReaderLibraryTest, AFullFieldAnsweredAtTheReadersLimitIsDeliveredWhole) {
    connect();
    layTags(255);
    delayToTheLimit();
    // The second round shows that a slow, full reply leaves nothing behind that disturbs the next
    // one on the same connection.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        buffer.fill(kUntouched);
        const auto start = Clock::now();
        ASSERT_EQ(inventory(), RR3036_OK);
        // The reply did take the reader's limit and its 400 ms on the line.
        EXPECT_GE(Clock::now() - start,
                  limit + rr3036::protocol::lineTime(rr3036::protocol::kLargestFrame));
        ASSERT_EQ(tagCount, 255);
        const auto expected = expectedRecords(255);
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), buffer.begin()));
    }
    // Back to an undelayed, short reply on the same connection, which must work without reopening
    // the port.
    ASSERT_EQ(emulator.command("delay 0"), "ok");
    layTags(4);
    EXPECT_EQ(inventory(), RR3036_OK);
}

TEST_F(ReaderLibraryTest, AFullFieldsReplyThatStopsHalfwayIsLostWithinTheBound) {
    connect();
    layTags(255);
    delayToTheLimit();
    ASSERT_EQ(emulator.command("cut"), "ok");
    // A preset that is neither 0 nor 255, so that a count written by the failed call would show,
    // whether it was cleared or filled in.
    tagCount = 0x77;
    const auto start = Clock::now();
    EXPECT_EQ(inventory(), RR3036_COMM_LOST);
    const auto took = Clock::now() - start;
    EXPECT_GE(took, limit) << "the reader is given its whole limit";
    // Half a reply must not stretch the wait: the call has to give up within the bound worked out
    // from the reader's limit, even though bytes did arrive.
    EXPECT_LT(took, rr3036::inventoryBound(limit) + kSlack);
    EXPECT_EQ(tagCount, 0x77);
    EXPECT_TRUE(
        std::all_of(buffer.begin(), buffer.end(), [](uint8_t byte) { return byte == kUntouched; }));
    // "cut" spoils a single reply, so no command is needed to undo it. The delay is still in
    // force, and the call must not trip over the half reply received before.
    EXPECT_EQ(inventory(), RR3036_OK) << "the next reply is whole";
    EXPECT_EQ(tagCount, 255);
}

TEST_F(ReaderLibraryTest, EmptyFieldGivesNoTag) {
    connect();
    layTags(0);
    EXPECT_EQ(inventory(), RR3036_NO_TAG);
}

TEST_F(ReaderLibraryTest, InventoryBeforeRfIsSwitchedOnFindsNoTag) {
    // Calls open() rather than connect(), because connect() would switch RF on. The same four tags
    // are then found once OpenRf() has run, so the first result came from the field being off.
    ASSERT_EQ(open(), RR3036_OK);
    layTags(4);
    EXPECT_EQ(inventory(), RR3036_NO_TAG);
    ASSERT_EQ(OpenRf(&address, portIndex), RR3036_OK);
    EXPECT_EQ(inventory(), RR3036_OK);
}

TEST_F(ReaderLibraryTest, ForcedStatusesComeBackAsResultsUntilStatusZero) {
    connect();
    layTags(4);
    // A status from the reader comes back unchanged as the result of the call. The command takes
    // it in decimal: 0x1F goes out as "status 31". It stays in force until another status is set,
    // hence the "status 0" at the end.
    for (int status : {10, 11, 12, 13, 14, 0x1F, 0x30, 0xFE}) {
        SCOPED_TRACE(status);
        ASSERT_EQ(emulator.command("status " + std::to_string(status)), "ok");
        EXPECT_EQ(inventory(), status);
    }
    ASSERT_EQ(emulator.command("status 0"), "ok");
    EXPECT_EQ(inventory(), RR3036_OK);
    EXPECT_EQ(tagCount, 4);
}

TEST_F(ReaderLibraryTest, SilentReaderGivesCommunicationLostAndRecovers) {
    connect();
    layTags(4);
    // Sent after connect(), which needs a reader that answers. The silence lasts until "answer",
    // so OpenRf() is lost as well; afterwards the same portIndex works again without reopening.
    ASSERT_EQ(emulator.command("silent"), "ok");
    const auto start = Clock::now();
    EXPECT_EQ(inventory(), RR3036_COMM_LOST);
    EXPECT_LT(Clock::now() - start, rr3036::silentReaderBound(limit) + kSlack);
    EXPECT_EQ(OpenRf(&address, portIndex), RR3036_COMM_LOST);
    ASSERT_EQ(emulator.command("answer"), "ok");
    EXPECT_EQ(inventory(), RR3036_OK);
}

#ifndef _WIN32
// Through the vendor's DLL: the host dies while the station holds the port.
TEST_F(ReaderLibraryTest, HostKilledWhileConnectedGivesCommunicationLostAndTheNextOpenWorks) {
    if (std::getenv("RR3036_VENDOR_DLL") == nullptr) {
        GTEST_SKIP() << "no host: RR3036_VENDOR_DLL is not set";
    }
    connect();
    layTags(4);
    // Exactly one host must be running and get killed. With 0 the calls below would not be tested
    // against a dead host.
    ASSERT_EQ(rr3036::testing::killChildrenRunning("rr3036-host"), 1);
    EXPECT_EQ(inventory(), RR3036_COMM_LOST);
    // The loss lasts: a second call on the old number fails too, and only opening again brings the
    // reader back.
    EXPECT_EQ(OpenRf(&address, portIndex), RR3036_COMM_LOST);
    portIndex = -1;  // the port went with the host
    connect();
    EXPECT_EQ(inventory(), RR3036_OK);
    EXPECT_EQ(tagCount, 4);
}
#endif

TEST_F(ReaderLibraryTest, NoiseBeforeTheReplyIsSkipped) {
    connect();
    layTags(4);
    for (int round = 0; round < 3; ++round) {
        // The noise is ordered anew before each inventory, and each round must still give the
        // complete count.
        ASSERT_EQ(emulator.command("garbage"), "ok");
        ASSERT_EQ(inventory(), RR3036_OK);
        EXPECT_EQ(tagCount, 4);
    }
}

TEST_F(ReaderLibraryTest, UnpluggedLineGivesCommunicationLostOnEveryCall) {
    connect();
    layTags(4);
    ASSERT_EQ(emulator.command("unplug"), "ok");
    EXPECT_EQ(inventory(), RR3036_COMM_LOST);
    EXPECT_EQ(OpenRf(&address, portIndex), RR3036_COMM_LOST);
    // A port whose line is gone can still be closed, and closing it succeeds. The number is then
    // cleared to keep TearDown() from closing it again.
    EXPECT_EQ(CloseSpecComPort(portIndex), RR3036_OK);
    portIndex = -1;
}

TEST_F(ReaderLibraryTest, ReconnectsToTheLineThatWasPluggedInAgain) {
    connect();
    ASSERT_NO_THROW(emulator.replug());
    // The old connection does not move over to the new line by itself. The station has to close it
    // and connect again.
    EXPECT_EQ(inventory(), RR3036_COMM_LOST);
    CloseSpecComPort(portIndex);
    portIndex = -1;
    connect();
    // The expected number is worked out from the emulator's port after the replug, not from the
    // number used before, since the line may come back under another name.
    EXPECT_EQ(portIndex, expectedPortIndex(emulator.port()));
}

TEST_F(ReaderLibraryTest, PortHeldElsewhereIsInUse) {
    ASSERT_EQ(open(), RR3036_OK);
    uint8_t secondAddress = RR3036_BROADCAST_ADDRESS;
    // Starts at 0 so that the -1 checked below must have been written by the refused call.
    int32_t secondIndex = 0;
    std::array<uint8_t, 4> scratch{};
    EXPECT_EQ(AutoOpenComPort(scratch.data(), &secondAddress, &secondIndex), RR3036_PORT_IN_USE);
    EXPECT_EQ(secondIndex, -1);
    ASSERT_EQ(CloseSpecComPort(portIndex), RR3036_OK);
    portIndex = -1;
    EXPECT_EQ(AutoOpenComPort(scratch.data(), &secondAddress, &secondIndex), RR3036_OK);
    // Hands the second connection to the fixture, so that TearDown() closes it.
    portIndex = secondIndex;
}

TEST_F(ReaderLibraryTest, NoReaderAnywhereLeavesNoPortOpen) {
    // The emulator's port exists but nothing answers on it, so the search must end without a
    // reader and leave no number behind.
    ASSERT_EQ(emulator.command("silent"), "ok");
    EXPECT_EQ(open(), RR3036_COMM_LOST);
    EXPECT_EQ(portIndex, -1);
}

TEST_F(ReaderLibraryTest, BadArgumentsAreRefused) {
    connect();
    uint8_t mode = RR3036_INVENTORY_MODE;
    uint8_t option = RR3036_INVENTORY_OPTION;
    uint8_t otherMode = 1;
    uint8_t otherOption = 1;
    uint8_t *records = buffer.data();
    // Any number other than the open one will do; adding 7 guarantees that it differs.
    const int32_t notOpen = portIndex + 7;
    std::array<uint8_t, 4> scratch{};
    int32_t index = 0;

    // The calls run in the order listed while the list is being built, so all of them are over
    // before the first result is checked. The port is open and the remaining arguments are mostly
    // valid, which leaves the named one as the reason for the refusal.
    const std::vector<std::pair<const char *, int32_t>> calls = {
        {"AutoOpenComPort without address", AutoOpenComPort(scratch.data(), nullptr, &index)},
        {"AutoOpenComPort without index", AutoOpenComPort(scratch.data(), &address, nullptr)},
        {"GetReaderInformation without address",
         GetReaderInformation(nullptr, nullptr, nullptr, nullptr, nullptr, portIndex)},
        {"GetReaderInformation on a closed port",
         GetReaderInformation(&address, nullptr, nullptr, nullptr, nullptr, notOpen)},
        {"OpenRf without address", OpenRf(nullptr, portIndex)},
        {"OpenRf on port -1", OpenRf(&address, -1)},
        {"Inventory without address",
         Inventory(nullptr, &mode, &option, records, &tagCount, portIndex)},
        {"Inventory without mode",
         Inventory(&address, nullptr, &option, records, &tagCount, portIndex)},
        {"Inventory without option",
         Inventory(&address, &mode, nullptr, records, &tagCount, portIndex)},
        {"Inventory without buffer",
         Inventory(&address, &mode, &option, nullptr, &tagCount, portIndex)},
        {"Inventory without count",
         Inventory(&address, &mode, &option, records, nullptr, portIndex)},
        {"Inventory in another mode",
         Inventory(&address, &otherMode, &option, records, &tagCount, portIndex)},
        {"Inventory with another option",
         Inventory(&address, &mode, &otherOption, records, &tagCount, portIndex)},
        {"Inventory on a closed port",
         Inventory(&address, &mode, &option, records, &tagCount, notOpen)},
        {"CloseSpecComPort on a closed port", CloseSpecComPort(notOpen)},
    };
    for (const auto &[what, result] : calls) {
        EXPECT_EQ(result, RR3036_INVALID_ARGUMENT) << what;
    }
    // index began as 0 and is passed only to the call without an address, so that refused call
    // must have set it to -1.
    EXPECT_EQ(index, -1);
    // No tags were laid in this test, so RR3036_NO_TAG is the answer of a working reader.
    EXPECT_EQ(inventory(), RR3036_NO_TAG) << "the open port still works";
}

// Runs the emulator at address 0x0A instead of its default 0x00, so that a reported address can be
// told from a leftover zero.
class AddressedReaderTest : public ReaderLibraryTest {
  protected:
    AddressedReaderTest() : ReaderLibraryTest({"--address", "0A"}) {}
};

TEST_F(AddressedReaderTest, ReaderInformationLeavesTheReadersAddress) {
    ASSERT_EQ(open(), RR3036_OK);
    // open() has already stored 0x0A. Going back to broadcast makes the check below depend on what
    // GetReaderInformation() writes.
    address = RR3036_BROADCAST_ADDRESS;
    std::array<uint8_t, 6> information{};
    uint8_t scratch1a = 0, scratch1b = 0;
    std::array<uint8_t, 6> scratch6b{};
    ASSERT_EQ(GetReaderInformation(&address, information.data(), &scratch1a, scratch6b.data(),
                                   &scratch1b, portIndex),
              RR3036_OK);
    EXPECT_EQ(address, 0x0A);
    EXPECT_EQ(information[3] & 0x01, 0x01) << "ISO/IEC 15693 supported";
}

TEST_F(AddressedReaderTest, OpeningFindsTheReaderWhateverAddressTheLastOneLeft) {
    // An outdated address, as if left by another reader. Opening must not ask only this address,
    // or the reader at 0x0A would never answer.
    address = 0x00;
    ASSERT_EQ(open(), RR3036_OK);
    EXPECT_EQ(address, 0x0A);
    uint8_t otherAddress = 0x00;
    // A request to 0x00 gets no reply from the reader at 0x0A and ends as lost communication. The
    // port stays usable, as the next call with the right address shows.
    EXPECT_EQ(OpenRf(&otherAddress, portIndex), RR3036_COMM_LOST);
    EXPECT_EQ(OpenRf(&address, portIndex), RR3036_OK);
}

}  // namespace

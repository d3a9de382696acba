// reader-emulator as a program: its command line, its lines and its end.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <string>

#include "reader/include/RR3036_DLL_Head.h"
#include "reader/include/cRR3036_Head.h"
#include "tests/support/ChildProcess.h"

namespace {

using rr3036::testing::ChildProcess;

// An emulator killed by a signal has no exit code; -1 stands for that and equals no code the tests
// expect.
int exitCode(int status) {
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Must come before any command, because it takes the first line the emulator prints; the answers
// follow after it. The path starts behind the five characters of "port ". It goes into
// RR3036_PORTS, so that a later AutoOpenComPort in this process looks there.
std::string startAndTakePort(ChildProcess &emulator) {
    const std::string line = emulator.readLine();
    EXPECT_EQ(line.rfind("port /dev/", 0), 0u) << line;
    const std::string port = line.substr(5);
    setenv("RR3036_PORTS", port.c_str(), 1);
    return port;
}

TEST(EmulatorProgramTest, AnswersEveryCommandLineAndQuits) {
    ChildProcess emulator({READER_EMULATOR_PATH, "--tag", "12:E004010000000001"});
    startAndTakePort(emulator);
    // The dialogue goes in step, one answer line read for each command written, so a missing or
    // extra line shifts the answers and fails. "plug" is refused because the emulator starts
    // plugged in.
    const std::array<std::pair<const char *, const char *>, 8> dialogue = {{
        {"add 13:E004010000000002", "ok"},
        {"delay 250", "ok"},
        {"delay 0", "ok"},
        {"delay soon", "error: bad delay 'soon', expected 0 to 60000 ms"},
        {"remove E004010000000009", "error: no tag with UID E004010000000009"},
        {"fly", "error: unknown command 'fly'"},
        {"plug", "error: already plugged in"},
        {"quit", "ok"},
    }};
    for (const auto &[command, answer] : dialogue) {
        emulator.writeLine(command);
        EXPECT_EQ(emulator.readLine(), answer) << command;
    }
    EXPECT_EQ(exitCode(emulator.finish()), 0);
}

TEST(EmulatorProgramTest, AnOverlongLineIsRefusedAndTheNextCommandServed) {
    ChildProcess emulator({READER_EMULATOR_PATH});
    startAndTakePort(emulator);
    // More than 8 MiB in one line, against a limit of 65536 bytes. It must bring one error line,
    // not one for each piece read; otherwise the next command would read a leftover error instead
    // of its "ok".
    emulator.writeLine("add " + std::string(8 * 1024 * 1024, '1'));
    EXPECT_EQ(emulator.readLine(), "error: command longer than 65536 bytes");
    emulator.writeLine("add 13:E004010000000002");
    EXPECT_EQ(emulator.readLine(), "ok");
    EXPECT_EQ(exitCode(emulator.finish()), 0);
}

// No "quit" is sent, so the end of its input alone must make the program leave, and with code 0.
TEST(EmulatorProgramTest, EndOfInputEndsItOutsideDemoMode) {
    ChildProcess emulator({READER_EMULATOR_PATH});
    startAndTakePort(emulator);
    EXPECT_EQ(exitCode(emulator.finish()), 0);
}

TEST(EmulatorProgramTest, RefusesABadCommandLine) {
    ChildProcess emulator({READER_EMULATOR_PATH, "--address", "XYZ"});
    // An empty line here means that nothing came on standard output, in particular no port, before
    // the program ended with code 2.
    EXPECT_EQ(emulator.readLine(), "");
    EXPECT_EQ(exitCode(emulator.finish()), 2);
}

TEST(EmulatorProgramTest, HelpSaysHowToRunTheStationOnItAndEnds) {
    ChildProcess emulator({READER_EMULATOR_PATH, "--help"});
    EXPECT_EQ(emulator.readLine().rfind("Usage: reader-emulator [--address HH]", 0), 0u);
    bool toldHow = false;
    // Reads at most 40 more lines, so a help text without this line fails the test instead of
    // keeping it reading forever.
    for (int i = 0; i < 40 && !toldHow; ++i) {
        toldHow = emulator.readLine().rfind("  RR3036_PORTS=/dev/pts/N tavik-tester", 0) == 0;
    }
    EXPECT_TRUE(toldHow);
    EXPECT_EQ(exitCode(emulator.finish()), 0);
}

TEST(EmulatorProgramTest, DemoServesAGoodSockFirstAndOutlivesItsInput) {
    ChildProcess emulator({READER_EMULATOR_PATH, "--demo"});
    startAndTakePort(emulator);
    // Closed before the reader is first used, so all the calls below are served after the input
    // has ended. Without --demo the emulator would leave at this point.
    emulator.closeInput();

    uint8_t address = RR3036_BROADCAST_ADDRESS;
    int32_t port = -1;
    std::array<uint8_t, 4> scratch{};
    ASSERT_EQ(AutoOpenComPort(scratch.data(), &address, &port), RR3036_OK);
    ASSERT_EQ(OpenRf(&address, port), RR3036_OK);
    std::array<uint8_t, RR3036_INVENTORY_BUFFER_SIZE> buffer{};
    uint8_t mode = RR3036_INVENTORY_MODE, option = RR3036_INVENTORY_OPTION, count = 0;
    ASSERT_EQ(Inventory(&address, &mode, &option, buffer.data(), &count, port), RR3036_OK);
    ASSERT_EQ(count, 4);
    for (size_t i = 0; i < 4; ++i) {
        // The four records come in order, with DSFIDs 0x12, 0x13, 0x14 and 0x15 at the start of
        // each.
        EXPECT_EQ(buffer[i * RR3036_RECORD_SIZE], 0x12 + i);
    }
    CloseSpecComPort(port);
}

}  // namespace

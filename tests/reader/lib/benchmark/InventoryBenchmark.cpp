// An inventory of 4 tags through librr3036 and reader-emulator, against the
// bare exchange of the same byte counts with pty-echo. Both peers send their
// replies at the pace of the reader's line. Prints the ratio.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <iostream>
#include <map>
#include <string>

#include "reader/include/RR3036_DLL_Head.h"
#include "reader/include/cRR3036_Head.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/EmulatorProcess.h"

namespace {

using rr3036::testing::ChildProcess;
using rr3036::testing::EmulatorProcess;

// An inventory request (header and CRC, no data) and the reply with 4 records.
constexpr size_t kRequestBytes = 8;
// Header 6, count 1, four records of 9 and CRC 2: 45 bytes.
constexpr size_t kReplyBytes = 6 + 1 + 4 * RR3036_RECORD_SIZE + 2;

// This text and kBare serve both as the names the benchmarks are registered under and as the keys
// by which RatioReporter finds their times. Using the constants in both places keeps them matched.
const std::string kLibrary = "Inventory of 4 tags through librr3036";
const std::string kBare = "Bare exchange of the same bytes";

struct Connection {
    uint8_t address = RR3036_BROADCAST_ADDRESS;
    int32_t port = -1;
};

// Runs before the timed loop, so opening the port is not measured. If a step fails,
// SkipWithError() makes the caller's loop run no iterations, and the caller goes straight on to
// its clean-up.
Connection connect(benchmark::State &state) {
    Connection connection;
    std::array<uint8_t, 4> scratch{};
    if (AutoOpenComPort(scratch.data(), &connection.address, &connection.port) != RR3036_OK ||
        OpenRf(&connection.address, connection.port) != RR3036_OK) {
        state.SkipWithError("no reader found on the emulator's port");
    }
    return connection;
}

void inventoryThroughLibrary(benchmark::State &state) {
    // Four tags are laid from the start, to match the four records counted in kReplyBytes.
    EmulatorProcess emulator({"--tag", "12:E004010000000001", "--tag", "13:E004010000000002",
                              "--tag", "14:E004010000000003", "--tag", "15:E004010000000004"});
    Connection connection = connect(state);
    std::array<uint8_t, RR3036_INVENTORY_BUFFER_SIZE> buffer{};
    for (auto _ : state) {
        uint8_t mode = RR3036_INVENTORY_MODE, option = RR3036_INVENTORY_OPTION, count = 0;
        // The count is checked too, so that a shorter reply cannot be timed as if it were the full
        // one.
        if (Inventory(&connection.address, &mode, &option, buffer.data(), &count,
                      connection.port) != RR3036_OK ||
            count != 4) {
            state.SkipWithError("inventory failed");
            // SkipWithError() does not leave a loop that is already running, so the break is
            // needed.
            break;
        }
    }
    CloseSpecComPort(connection.port);
}

// Collects the reply however it is split: 45 bytes may come as 20 and then 25. The 1000 ms apply
// to each wait, not to the whole reply. A time-out, an error or the end of the stream gives false.
bool readExactly(int fd, size_t count) {
    std::array<uint8_t, 512> buffer{};
    while (count > 0) {
        pollfd entry{.fd = fd, .events = POLLIN, .revents = 0};
        if (poll(&entry, 1, 1000) <= 0) {
            return false;
        }
        // Never asks for more than is still missing, so bytes beyond this reply stay on the line.
        const ssize_t got = read(fd, buffer.data(), std::min(count, buffer.size()));
        if (got <= 0) {
            return false;
        }
        count -= static_cast<size_t>(got);
    }
    return true;
}

void bareExchange(benchmark::State &state) {
    ChildProcess echo({PTY_ECHO_PATH, std::to_string(kRequestBytes), std::to_string(kReplyBytes)});
    // The child's first line holds the path of its terminal after a prefix of five characters.
    // Reading it also waits until the child is ready to name its port.
    const std::string port = echo.readLine().substr(5);
    // O_NOCTTY keeps the terminal from becoming the controlling terminal of the benchmark.
    const int fd = open(port.c_str(), O_RDWR | O_NOCTTY);
    termios settings{};
    // The current settings are read first, because cfmakeraw() changes only some of the fields.
    tcgetattr(fd, &settings);
    // In raw mode bytes pass through unchanged and at once. Otherwise the terminal would hold
    // input back until a line end, and could echo or translate it.
    cfmakeraw(&settings);
    tcsetattr(fd, TCSANOW, &settings);
    const std::array<uint8_t, kRequestBytes> request{};
    for (auto _ : state) {
        if (write(fd, request.data(), request.size()) != static_cast<ssize_t>(request.size()) ||
            !readExactly(fd, kReplyBytes)) {
            state.SkipWithError("echo exchange failed");
            break;
        }
    }
    close(fd);
}

void silentReaderTimeout(benchmark::State &state) {
    EmulatorProcess emulator({"--tag", "12:E004010000000001"});
    Connection connection = connect(state);
    // Has to follow connect(), which needs a reader that answers.
    emulator.command("silent");
    std::array<uint8_t, RR3036_INVENTORY_BUFFER_SIZE> buffer{};
    for (auto _ : state) {
        uint8_t mode = RR3036_INVENTORY_MODE, option = RR3036_INVENTORY_OPTION, count = 0;
        if (Inventory(&connection.address, &mode, &option, buffer.data(), &count,
                      connection.port) != RR3036_COMM_LOST) {
            state.SkipWithError("a silent reader did not give 48");
            break;
        }
    }
    CloseSpecComPort(connection.port);
}

void unpluggedLine(benchmark::State &state) {
    EmulatorProcess emulator({"--tag", "12:E004010000000001"});
    Connection connection = connect(state);
    // Sent once the port is open, so the loop measures how quickly calls fail on a connection that
    // has lost its line.
    emulator.command("unplug");
    std::array<uint8_t, RR3036_INVENTORY_BUFFER_SIZE> buffer{};
    for (auto _ : state) {
        uint8_t mode = RR3036_INVENTORY_MODE, option = RR3036_INVENTORY_OPTION, count = 0;
        if (Inventory(&connection.address, &mode, &option, buffer.data(), &count,
                      connection.port) != RR3036_COMM_LOST) {
            state.SkipWithError("an unplugged line did not give 48");
            break;
        }
    }
    CloseSpecComPort(connection.port);
}

// Keeps each benchmark's time per iteration, for the ratio at the end.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    // Prints the usual table, then notes the times. Runs that failed or made no iterations are
    // left out, which also rules out a division by zero. The accumulated time is in seconds
    // whatever unit is displayed: 0.5 s over 100 iterations is kept as 0.005. A later run of the
    // same name replaces the earlier one.
    void ReportRuns(const std::vector<Run> &runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (!run.error_occurred && run.iterations > 0) {
                seconds_[run.run_name.function_name] =
                    run.real_accumulated_time / static_cast<double>(run.iterations);
            }
        }
    }
    void printRatio() const {
        // Either time is absent when its benchmark failed or was filtered out on the command line;
        // no ratio is printed then.
        if (seconds_.count(kLibrary) == 0 || seconds_.count(kBare) == 0) {
            return;
        }
        std::cout << "\nlibrary inventory / bare exchange: "
                  << seconds_.at(kLibrary) / seconds_.at(kBare) << " x (goal: at most 2 x)"
                  << std::endl;
    }

  private:
    std::map<std::string, double> seconds_;
};

}  // namespace

int main(int argc, char **argv) {
    benchmark::RegisterBenchmark(kLibrary.c_str(), inventoryThroughLibrary)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(kBare.c_str(), bareExchange)->Unit(benchmark::kMicrosecond);
    // Each iteration waits out a whole time-out, so the number is fixed at 3 instead of being left
    // to the library to choose.
    benchmark::RegisterBenchmark("Inventory with a silent reader (time-out)", silentReaderTimeout)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::RegisterBenchmark("Inventory on an unplugged line", unpluggedLine)
        ->Unit(benchmark::kMicrosecond);
    // Takes the benchmark library's own options out of argv, such as a filter, so it has to come
    // before the run.
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The reporter has both times only after the run is over.
    reporter.printRatio();
    benchmark::Shutdown();
    return 0;
}

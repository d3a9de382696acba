// An inventory of 4 tags through the bridge (rr3036-host under 64-bit Wine
// with the fake reader DLL, which answers at once, so the whole call is the
// bridge's cost) against the same inventory through librr3036 and
// reader-emulator. Prints the bridge's median call as a share of the
// station's scan period.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "reader/include/RR3036_DLL_Head.h"
#include "reader/include/cRR3036_Head.h"
#include "tester/ScanTimer.h"
#include "tests/reader/host/HostSetup.h"
#include "tests/support/EmulatorProcess.h"

namespace {

using rr3036::testing::EmulatorProcess;
using Clock = std::chrono::steady_clock;

// These two names serve both as the benchmarks' titles and as the keys of callTimesUs, so main
// finds the times under the same string.
const std::string kBridge = "Inventory of 4 tags through the bridge (fake DLL)";
const std::string kNative = "Inventory of 4 tags through librr3036 and the emulator";
// In microseconds, the unit of the recorded call times, so that the two can be divided directly.
constexpr double kScanPeriodUs =
    std::chrono::duration<double, std::micro>(tavik::ScanTimerInterval).count();

// Single call times by benchmark name. The library reports averages over its iterations; main
// needs the individual times to take a median. They pile up over all the runs the library makes of
// a benchmark.
std::map<std::string, std::vector<double>> callTimesUs;

// Opens the reader and switches the field on once, outside the loop, so that neither counts
// towards the inventory times.
void inventories(benchmark::State &state, const std::string &name) {
    std::array<uint8_t, 4> scratch{};
    uint8_t address = RR3036_BROADCAST_ADDRESS;
    int32_t port = -1;
    if (AutoOpenComPort(scratch.data(), &address, &port) != RR3036_OK ||
        OpenRf(&address, port) != RR3036_OK) {
        state.SkipWithError("no reader found");
        return;
    }
    std::array<uint8_t, RR3036_INVENTORY_BUFFER_SIZE> buffer{};
    for (auto _ : state) {
        uint8_t mode = RR3036_INVENTORY_MODE, option = RR3036_INVENTORY_OPTION, count = 0;
        const auto start = Clock::now();
        const int32_t result = Inventory(&address, &mode, &option, buffer.data(), &count, port);
        // Each call is timed by its own clock readings, apart from the library's timing of the
        // loop, which also includes this bookkeeping.
        callTimesUs[name].push_back(
            std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        if (result != RR3036_OK || count != 4) {
            // SkipWithError marks the run as failed but does not leave the loop; the break does.
            state.SkipWithError("inventory failed");
            break;
        }
    }
    CloseSpecComPort(port);
}

// The bridge has to be chosen before inventories makes its first reader call.
void throughBridge(benchmark::State &state) {
    useVendorBridge();
    inventories(state, kBridge);
}

void throughNativeLibrary(benchmark::State &state) {
    // The bridge's benchmark is registered first and runs in this same process, so its choice of
    // DLL must be taken back here.
    unsetenv("RR3036_VENDOR_DLL");
    // Declared before the inventories and destroyed after them, so the emulator is there from the
    // open to the close. Its four tags match the count of 4 that inventories demands.
    EmulatorProcess emulator({"--tag", "12:E004010000000001", "--tag", "13:E004010000000002",
                              "--tag", "14:E004010000000003", "--tag", "15:E004010000000004"});
    inventories(state, kNative);
}

// Takes its values by copy, so sorting leaves the record alone. For an even number it picks the
// upper of the two middle values: of 4 sorted values, the one at index 2. No values give 0.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

}  // namespace

int main(int argc, char **argv) {
    benchmark::RegisterBenchmark(kBridge.c_str(), throughBridge)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(kNative.c_str(), throughNativeLibrary)
        ->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // If a filter kept a benchmark from running, the lookup adds an empty entry and the median is
    // 0.
    const double bridge = median(callTimesUs[kBridge]);
    const double native = median(callTimesUs[kNative]);
    // The share is the whole bridge call, not its difference from the native one. As an example, a
    // median of 1000 us against a period of 100 ms would print 1 %.
    std::cout << "\nmedian inventory call: bridge " << bridge << " us, native " << native
              << " us\nthe bridge adds " << bridge << " us = " << 100 * bridge / kScanPeriodUs
              << " % of the " << tavik::ScanTimerInterval.count()
              << " ms scan period (goal: below 5 %)" << std::endl;
    return 0;
}

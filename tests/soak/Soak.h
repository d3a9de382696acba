#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "app/Unit1.h"
#include "reader/calls/LinkedReaderLibrary.h"
#include "tests/doubles/reader-calls/TimedReader.h"
#include "tests/doubles/window/MessageBoxWatcher.h"
#include "tests/soak/ExpectedDisplay.h"
#include "tests/soak/FaultMix.h"
#include "tests/soak/SoakFigures.h"
#include "tests/support/EmulatorProcess.h"

// What a scan may take beyond its Inventory call: room for the display
// update, a message box and a loaded two-core machine.
inline constexpr std::chrono::milliseconds kScanMargin{300};

struct SoakSettings {
    long scans = 10000;
    uint64_t seed = 0;
    // The library's documented longest Inventory call; a scan may take kScanMargin more.
    std::chrono::milliseconds inventoryBound{};
};

// The station's window on our reader library against the emulator, scanned
// again and again under a random fault mix; each scan's display is checked
// against what the tag set in force calls for.
class Soak {
  public:
    explicit Soak(const SoakSettings &settings);

    // Runs until the scans are done or the station cannot go on.
    const SoakFigures &run();

  private:
    using Clock = std::chrono::steady_clock;

    void start();
    bool connectReader();
    void runStep(const Step &step);
    void prepare(const Step &step);
    bool recover(const Step &step);
    // Lets the scan timer scan before F9 and checks the display it leaves.
    void letTimerScan(const Step &step, int32_t expectedResult);
    void scanAndCheck(const Step &step, int32_t expectedResult, qsizetype boxesBefore);
    int32_t expectedResult(const Step &step) const;
    ExpectedDisplay shownDisplay() const;
    QString buttonText() const;
    QString statusText() const;
    void command(const std::string &line);
    void setTags(const std::vector<Tag> &tags);
    void setStatus(uint8_t status);
    void noteWrong(const std::string &note);
    void printProgress() const;

    SoakSettings settings_;
    SoakFigures figures_;
    std::optional<FaultMix> mix_;  // once the emulator has said whether it can delay
    tavik::LinkedReaderLibrary library_;
    TimedReader reader_{library_, settings_.inventoryBound};
    std::unique_ptr<rr3036::testing::EmulatorProcess> emulator_;
    std::unique_ptr<MessageBoxWatcher> boxes_;
    std::unique_ptr<TForm1> form_;

    // What the emulator has been told.
    std::vector<Tag> tags_;
    uint8_t status_ = 0;
    // What the display must show, and the status text of the open connection.
    ExpectedDisplay expected_;
    QString connectedStatus_;
    Clock::time_point started_;
    long scansThatCalled_ = 0;
    // Progress, and the memory figure after the first thousand, every this many scans.
    static constexpr long kProgressEvery = 1000;
    long nextProgressAt_ = kProgressEvery;
};

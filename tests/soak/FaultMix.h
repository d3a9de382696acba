#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

struct Tag {
    uint8_t dsfid = 0;
    std::array<uint8_t, 8> uid{};
};

// What one soak step does to the reader before its scan.
enum class Fault {
    None,              // a new tag set, answered normally
    Status,            // inventories answered with a forced status
    Garbage,           // noise on the line before the answer
    Delay,             // the answer held back, within the reader's time limit
    SilentThenAnswer,  // no answer: the reader is lost, then found again
    UnplugAndPlug,     // the cable pulled: the reader is lost, then plugged in again
};
inline constexpr size_t kFaultKinds = 6;

// The statuses the mix forces by name (the figures count each apart and every
// other status together); 48 ends the connection.
inline constexpr std::array<uint8_t, 5> kNamedStatuses = {10, 11, 12, 14, 48};

struct Step {
    Fault fault = Fault::None;
    std::vector<Tag> tags;     // the tag set in force from this step on
    uint8_t status = 0;        // Fault::Status
    int delayMs = 0;           // Fault::Delay
    bool reconnected = false;  // the scan that follows a reconnection
    // How long the event loop runs once the step is prepared and before F9,
    // so that the scan timer may scan first, as it does on the bench.
    std::chrono::milliseconds timerWait{};
};

// A random mix of tag sets, faults and waits, repeatable from its seed.
class FaultMix {
  public:
    // `scanPeriod`: the station's scan timer interval; each wait is a random part of it.
    FaultMix(uint64_t seed, bool withDelays, std::chrono::milliseconds scanPeriod)
        : random_(seed), withDelays_(withDelays), scanPeriod_(scanPeriod) {}

    Step next();

  private:
    Fault nextFault();
    std::vector<Tag> nextTags();
    uint8_t nextDsfid(const std::vector<Tag> &earlier);
    uint8_t nextStatus();
    int uniform(int low, int high);

    std::mt19937_64 random_;
    bool withDelays_;
    std::chrono::milliseconds scanPeriod_;
};

std::string faultName(Fault fault);
// The tag in the emulator's notation, DSFID:UID.
std::string tagArgument(const Tag &tag);

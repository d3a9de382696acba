/*
 * Draws random test steps: a fault, the tags in the field and the timing. next() assembles a step
 * from the other draws, which all share random_, so adding, removing or reordering a draw changes
 * the steps that follow from the same starting state. faultName and tagArgument turn the results
 * into text.
 */
#include "tests/soak/FaultMix.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr std::array<uint8_t, 8> kAccepted = {0x12, 0x13, 0x14, 0x15, 0x22, 0x23, 0x24, 0x25};
// Near misses first: a zone's low digit under another high digit, the
// neighbours of the accepted values, and the extremes.
constexpr std::array<uint8_t, 12> kNearMisses = {0x02, 0x03, 0x32, 0xF5, 0x11, 0x16,
                                                 0x21, 0x26, 0x00, 0xFF, 0x42, 0x05};

bool accepted(uint8_t dsfid) {
    return std::find(kAccepted.begin(), kAccepted.end(), dsfid) != kAccepted.end();
}

}  // namespace

// Both ends are included, so 0 to 99 gives 100 equally likely rolls.
int FaultMix::uniform(int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random_);
}

Step FaultMix::next() {
    Step step;
    step.fault = nextFault();
    step.tags = nextTags();
    if (step.fault == Fault::Status) step.status = nextStatus();
    // Up to and including the 500 ms inventory time limit the emulator reports.
    if (step.fault == Fault::Delay) step.delayMs = uniform(0, 500);
    step.timerWait = std::chrono::milliseconds(uniform(0, static_cast<int>(scanPeriod_.count())));
    return step;
}

// Of 100 rolls, 45 give no fault, 27 a status, 12 garbage, 10 a delay and 3 each the last two.
// Without delays their share goes to None, making it 55.
Fault FaultMix::nextFault() {
    const int roll = uniform(0, 99);
    if (roll < 45) return Fault::None;
    if (roll < 72) return Fault::Status;
    if (roll < 84) return Fault::Garbage;
    if (roll < 94) return withDelays_ ? Fault::Delay : Fault::None;
    if (roll < 97) return Fault::SilentThenAnswer;
    return Fault::UnplugAndPlug;
}

uint8_t FaultMix::nextStatus() {
    const auto &kNamed = kNamedStatuses;
    // Rolls 0 to 69 divided by 18 give index 0 to 3, the last one slightly rarer; a roll of 40
    // gives 2.
    const int roll = uniform(0, 99);
    // 48 ends the connection; it comes less often so the scans go on.
    if (roll < 70) return kNamed[static_cast<size_t>(roll / 18)];
    if (roll < 75) return 48;
    uint8_t other = 0;
    // Named codes are drawn again and 0 is out of range, so only other nonzero codes leave the
    // loop.
    do {
        other = static_cast<uint8_t>(uniform(1, 255));
    } while (std::find(kNamed.begin(), kNamed.end(), other) != kNamed.end());
    return other;
}

std::vector<Tag> FaultMix::nextTags() {
    std::vector<Tag> tags;
    if (uniform(0, 99) < 35) {
        // A good sock: one tag per zone, either high digit, any order.
        for (uint8_t low = 2; low <= 5; ++low) {
            // The shift binds before the or: high digit 2 and low digit 5 give 0x25.
            tags.push_back({.dsfid = static_cast<uint8_t>(uniform(1, 2) << 4 | low), .uid = {}});
        }
        std::shuffle(tags.begin(), tags.end(), random_);
    } else {
        const int count = uniform(0, 6);
        for (int i = 0; i < count; ++i) {
            tags.push_back({.dsfid = nextDsfid(tags), .uid = {}});
        }
    }
    for (size_t i = 0; i < tags.size(); ++i) {
        // Now and then two tags share a UID; the station must count both.
        if (i > 0 && uniform(0, 99) < 5) {
            // Copies only from an earlier tag, whose UID is already filled.
            tags[i].uid = tags[static_cast<size_t>(uniform(0, static_cast<int>(i) - 1))].uid;
            continue;
        }
        for (uint8_t &byte : tags[i].uid) byte = static_cast<uint8_t>(uniform(0, 255));
    }
    return tags;
}

uint8_t FaultMix::nextDsfid(const std::vector<Tag> &earlier) {
    const int roll = uniform(0, 99);
    // The first tag has nothing to repeat, so its rolls below 15 fall through to the accepted
    // values: 70 percent instead of 55.
    if (roll < 15 && !earlier.empty()) {
        return earlier[static_cast<size_t>(uniform(0, static_cast<int>(earlier.size()) - 1))].dsfid;
    }
    if (roll < 70)
        return kAccepted[static_cast<size_t>(uniform(0, static_cast<int>(kAccepted.size()) - 1))];
    if (roll < 85)
        return kNearMisses[static_cast<size_t>(
            uniform(0, static_cast<int>(kNearMisses.size()) - 1))];
    uint8_t other = 0;
    // This may still hit a near miss; only accepted values are drawn again.
    do {
        other = static_cast<uint8_t>(uniform(0, 255));
    } while (accepted(other));
    return other;
}

std::string faultName(Fault fault) {
    switch (fault) {
        case Fault::None:
            return "tag set only";
        case Fault::Status:
            return "forced status";
        case Fault::Garbage:
            return "garbage";
        case Fault::Delay:
            return "delay";
        case Fault::SilentThenAnswer:
            return "silent then answer";
        case Fault::UnplugAndPlug:
            return "unplug and plug";
    }
    return "?";
}

std::string tagArgument(const Tag &tag) {
    // Two DSFID digits, a colon, 16 digits for 8 UID bytes and the closing null.
    char text[2 + 1 + 16 + 1];
    std::snprintf(text, sizeof text, "%02X:", tag.dsfid);
    for (size_t i = 0; i < tag.uid.size(); ++i) {
        // Each write starts on the null left by the one before: i = 0 at offset 3, i = 7 at 17.
        std::snprintf(text + 3 + 2 * i, 3, "%02X", tag.uid[i]);
    }
    return text;
}

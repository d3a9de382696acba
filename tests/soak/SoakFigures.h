#pragma once

#include <array>
#include <chrono>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "tests/soak/FaultMix.h"

// What a soak run counts and measures, and its verdict.
struct SoakFigures {
    using Duration = std::chrono::steady_clock::duration;

    long scans = 0;               // F9 scans, each checked
    long timerScans = 0;          // Inventory calls the scan timer made meanwhile
    long inventoryCalls = 0;      // by both; an F9 after a lost reader makes none
    long timerMetFaultFirst = 0;  // steps whose fault a timer scan met before F9
    long reconnects = 0;
    std::array<long, kFaultKinds> faults{};
    std::map<int, long> forcedStatuses;  // status -> steps
    bool delaysAvailable = false;

    long residentKbAtStart = 0;
    long residentKbAfterFirstThousand = 0;
    long residentKbAtEnd = 0;

    long wrongVerdicts = 0;
    std::vector<std::string> wrongVerdictNotes;  // the first few, in full
    long scansOverBound = 0;
    std::vector<std::string> overBoundNotes;
    Duration scanBound{};
    Duration inventoryBound{};             // the library's documented bound for one call
    long inventoriesOverLibraryBound = 0;  // timer scans included; reported, not judged
    Duration longestScan{};
    Duration longestInventory{};
    Duration longestConnect{};
    Duration elapsed{};

    std::string abortedBecause;  // empty when every scan ran
};

// Memory may grow by this much after the first 1,000 scans.
inline constexpr long kResidentGrowthLimitKb = 1024;

// A run this long in which the scan timer never scanned no longer soaks what
// the bench does: a timer scan meeting a fault before F9 does.
inline constexpr long kScansThatMustMeetTheTimer = 100;
bool timerNeverRan(const SoakFigures &figures);

// True when the run found nothing wrong. Under the sanitizers the resident
// memory is reported but not judged: their quarantine keeps freed memory.
bool passed(const SoakFigures &figures, bool sanitized);

void printReport(std::ostream &out, const SoakFigures &figures, bool sanitized);

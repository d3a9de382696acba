#include "tests/soak/SoakFigures.h"

#include <algorithm>
#include <iomanip>
#include <sstream>

namespace {

long ms(SoakFigures::Duration duration) {
    return static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(duration).count());
}

std::string megabytes(long kb) {
    std::ostringstream text;
    text << std::fixed << std::setprecision(1) << static_cast<double>(kb) / 1024.0 << " MB";
    return text.str();
}

long stepsWithAFault(const SoakFigures &figures) {
    long steps = 0;
    for (size_t kind = 0; kind < kFaultKinds; ++kind) {
        if (static_cast<Fault>(kind) != Fault::None) steps += figures.faults[kind];
    }
    return steps;
}

long growthKb(const SoakFigures &figures) {
    return figures.residentKbAtEnd - figures.residentKbAfterFirstThousand;
}

}  // namespace

bool timerNeverRan(const SoakFigures &figures) {
    return figures.scans >= kScansThatMustMeetTheTimer && figures.timerScans == 0;
}

bool passed(const SoakFigures &figures, bool sanitized) {
    const bool memoryFlat = sanitized || figures.residentKbAfterFirstThousand == 0 ||
                            growthKb(figures) <= kResidentGrowthLimitKb;
    return figures.abortedBecause.empty() && figures.wrongVerdicts == 0 &&
           figures.scansOverBound == 0 && memoryFlat && !timerNeverRan(figures);
}

void printReport(std::ostream &out, const SoakFigures &figures, bool sanitized) {
    out << "\n== soak report\n";
    out << "scans checked:        " << figures.scans << " on F9 (plus " << figures.timerScans
        << " by the scan timer meanwhile; " << figures.inventoryCalls << " Inventory calls), "
        << figures.reconnects << " reconnects, " << ms(figures.elapsed) / 1000 << " s\n";
    out << "timer scan first:     " << figures.timerMetFaultFirst << " of "
        << stepsWithAFault(figures) << " steps with a fault: a timer scan met it before F9\n";
    out << "faults by kind:\n";
    for (size_t kind = 0; kind < kFaultKinds; ++kind) {
        const auto fault = static_cast<Fault>(kind);
        out << "  " << std::left << std::setw(20) << faultName(fault) << std::right << std::setw(7)
            << figures.faults[kind];
        if (fault == Fault::Delay && !figures.delaysAvailable) {
            out << "  (the emulator has no 'delay' command: not injected)";
        }
        out << "\n";
    }
    out << "  forced statuses:";
    long others = 0;
    int otherValues = 0;
    for (const auto &[status, count] : figures.forcedStatuses) {
        if (std::find(kNamedStatuses.begin(), kNamedStatuses.end(), status) !=
            kNamedStatuses.end()) {
            out << " " << status << " x" << count << ",";
        } else {
            others += count;
            ++otherValues;
        }
    }
    out << " others x" << others << " (" << otherValues << " values)\n";
    out << "resident memory:      start " << megabytes(figures.residentKbAtStart);
    if (figures.residentKbAfterFirstThousand == 0) {
        out << ", end " << megabytes(figures.residentKbAtEnd) << " (1,000 scans not reached)\n";
    } else {
        out << ", after 1,000 scans " << megabytes(figures.residentKbAfterFirstThousand) << ", end "
            << megabytes(figures.residentKbAtEnd)
            << " (growth after 1,000: " << megabytes(growthKb(figures)) << ", limit "
            << megabytes(kResidentGrowthLimitKb)
            << (sanitized ? ", not judged under the sanitizers" : "") << ")\n";
    }
    out << "longest:              scan " << ms(figures.longestScan) << " ms (bound "
        << ms(figures.scanBound) << " ms), Inventory " << ms(figures.longestInventory)
        << " ms, AutoOpenComPort " << ms(figures.longestConnect) << " ms\n";
    out << "Inventory calls over the library's own bound (" << ms(figures.inventoryBound)
        << " ms): " << figures.inventoriesOverLibraryBound << "\n";
    out << "wrong verdicts:       " << figures.wrongVerdicts << "\n";
    for (const std::string &note : figures.wrongVerdictNotes) out << "  " << note << "\n";
    out << "scans over bound:     " << figures.scansOverBound << "\n";
    for (const std::string &note : figures.overBoundNotes) out << "  " << note << "\n";
    if (timerNeverRan(figures)) {
        out << "NOT SOAKED: the scan timer never ran in " << figures.scans
            << " scans, so no timer scan met a fault before F9\n";
    }
    if (!figures.abortedBecause.empty()) out << "ABORTED: " << figures.abortedBecause << "\n";
    out << (passed(figures, sanitized) ? "PASS" : "FAIL") << std::endl;
}

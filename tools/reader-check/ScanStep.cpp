// The inventory step: one scan of the station's, and the verdict it shows.
#include "reader/include/cRR3036_Head.h"
#include "tester/Texts.h"
#include "tools/reader-check/Report.h"
#include "tools/reader-check/Steps.h"

namespace tavik::check {

std::string scanReport(const RecordingReader &reader, const UnseenWindow &display) {
    const size_t tags = reader.records.size() / RR3036_RECORD_SIZE;
    std::string text = "Inventory " + describeResult(reader.inventory.result) + ": " +
                       std::to_string(tags) + (tags == 1 ? " tag" : " tags");
    for (size_t i = 0; i < tags; ++i) {
        text += "\n" + std::string(12, ' ') + " tag  " +
                describeTag(&reader.records[i * RR3036_RECORD_SIZE]);
    }
    // After a lost reader or "Err" the station shows its message, not a verdict.
    if (!display.shown(texts::ScannerDisconnected) && display.countText != texts::Err) {
        text += "\n" + std::string(12, ' ') + " station shows: " + display.verdict();
    }
    return text;
}

bool reportScan(const RecordingReader &reader, const UnseenWindow &display,
                const std::string &hostMessages) {
    const bool lost = display.shown(texts::ScannerDisconnected);
    const bool error = display.countVisible && display.countText == texts::Err;
    printStep("inventory", !lost && !error, scanReport(reader, display));
    printHostMessages(hostMessages);
    if (lost) {
        printDetail("shows:", std::string("\"") + texts::ScannerDisconnected +
                                  "\", and the station closes the port");
        printDetail("why:",
                    "the reader stopped answering: cable pulled, power lost, or the "
                    "host ended");
        printDetail("do:", "check the reader's cable and power, then run this check again");
    } else if (error) {
        printDetail("shows:", std::string("\"") + texts::Err + "\" in place of the count");
        printDetail("why:",
                    "the reader answered the inventory with an error (a damaged reply, "
                    "an RF fault, interference)");
        printDetail("do:",
                    "run the check again; if it stays, move the reader away from "
                    "motors and screens, or have it serviced");
    }
    return !lost && !error;
}

}  // namespace tavik::check

// The walk along the station's chain: the station's own logic makes the
// calls, and each step reports what they gave (Steps.h).
#include "tools/reader-check/ChainCheck.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "reader/calls/LinkedReaderLibrary.h"
#include "tester/ScanTimer.h"
#include "tester/Tester.h"
#include "tester/Texts.h"
#include "tools/reader-check/Advice.h"
#include "tools/reader-check/HostErrorCapture.h"
#include "tools/reader-check/LibraryInUse.h"
#include "tools/reader-check/Ports.h"
#include "tools/reader-check/Recorders.h"
#include "tools/reader-check/Report.h"
#include "tools/reader-check/Steps.h"

namespace tavik::check {

namespace {

// One scan interval of the station's timer, cut short when `stop` is set.
void waitForNextScan(const std::atomic<bool> &stop) {
    for (auto waited = std::chrono::milliseconds(0); waited < ScanTimerInterval && !stop;
         waited += std::chrono::milliseconds(10)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

}  // namespace

int checkChain(const CheckOptions &options, const std::atomic<bool> &stop) {
    const LibraryInUse library = findLibraryInUse();
    if (!options.port.empty()) {
        const PortChoice choice = choosePort(library, options.port);
        if (choice == PortChoice::LeftToLibrary) {
            std::fprintf(stderr,
                         "tavik-reader-check: --port cannot be honoured: the vendor's DLL "
                         "chooses the port itself (AutoOpenComPort). %s.\n",
                         kMapPort);
        }
        if (choice != PortChoice::Chosen) return BadArguments;
    }
    Walk walk;
    const LibraryFinding libraryFound = checkLibrary(library, walk);
    if (!libraryFound.goOn) {
        return walk.status();
    }

    LinkedReaderLibrary linked;
    RecordingReader reader(linked);
    UnseenWindow display;
    Tester tester(reader, display, TAVIK_EXPECTED_READER_ADDRESS);
    tavik::check::HostErrorCapture hostErrors;

    tester.ButtonConnectClick();  // the station's Connect
    const std::string connectMessages = hostErrors.take();
    if (!libraryFound.found.empty()) {
        if (!reader.information.made &&
            reportHostOrDllFailure(libraryFound.kinds, connectMessages, walk)) {
            return walk.status();
        }
        printStep("library", true, libraryFound.found);
    }
    if (!reportOpen(library, reader, connectMessages, walk) ||
        !reportReaderReady(reader, display, TAVIK_EXPECTED_READER_ADDRESS, walk)) {
        return walk.status();
    }

    tester.InventoryScan();
    bool scanning = reportScan(reader, display, hostErrors.take());
    std::string last = scanReport(reader, display);
    while (options.watch && scanning && !stop) {
        waitForNextScan(stop);
        if (stop) break;
        tester.Timer_Scan_Timer();
        const std::string now = scanReport(reader, display);
        const std::string messages = hostErrors.take();
        if (now != last || display.shown(texts::ScannerDisconnected) || !messages.empty()) {
            scanning = reportScan(reader, display, messages);
            last = now;
        }
    }
    if (!scanning) {
        walk.fail(InventoryFailed);
    }
    if (!tester.State().ReaderConnected) {
        return walk.status();  // the station has closed the port after the loss
    }

    tester.ButtonConnectClick();  // the station's Disconnect, confirmed
    reportClose(reader, display, hostErrors.take(), walk);
    return walk.status();
}

}  // namespace tavik::check

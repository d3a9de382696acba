#include "ChainCheck.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "HostErrorCapture.h"
#include "HostMessages.h"
#include "LibraryInUse.h"
#include "LinkedReaderLibrary.h"
#include "PeImage.h"
#include "ReaderFunctions.h"
#include "Recorders.h"
#include "Report.h"
#include "Tester.h"
#include "Texts.h"
#include "cRR3036_Head.h"
#ifndef _WIN32
#include "PortProbe.h"
#endif

namespace tavik::check {

namespace {

// The station scans on a 200 ms timer.
constexpr auto kScanInterval = std::chrono::milliseconds(200);

#ifdef _WIN32
constexpr const char *kGetDll = "copy the reader vendor's RR3036.dll into the station's folder";
constexpr const char *kGetHost =
    "copy rr3036-host.exe from the ZIP into the station's folder, "
    "or install the station again";
constexpr const char *kMapPort =
    "see the reader's COM port in Device Manager (Ports (COM & LPT)); close any other program "
    "that uses it; check the reader's power and cable";
constexpr const char *kHostRefused =
    "Windows refused to run rr3036-host.exe: a 32-bit program needs the 32-bit subsystem "
    "(WOW64), which some editions and servers lack; an antivirus or a policy may block it or "
    "have quarantined it; or the file is damaged";
constexpr const char *kStartHost =
    "turn the 32-bit subsystem on (Windows Server: the WoW64 Support feature); allow "
    "rr3036-host.exe in the antivirus or restore it from quarantine, and unblock it "
    "(Properties, Unblock); else install the station again";
constexpr const char *kGetImports =
    "copy every DLL that came with the reader's RR3036.dll into the station's folder, beside "
    "it; else get the vendor's RR3036.dll again";
#else
constexpr const char *kGetDll = "set RR3036_VENDOR_DLL to the reader vendor's RR3036.dll";
constexpr const char *kGetHost = "install the package again, or set RR3036_HOST to rr3036-host.exe";
constexpr const char *kMapPort =
    "map the reader's device to a COM port of the Wine prefix (tavik-wine-com-port, "
    "docs/linux-with-vendor-dll.md); close any other program that uses it; check the "
    "reader's power and cable";
constexpr const char *kHostRefused =
    "Wine, or rr3036-host.exe under it, could not be run: the 32-bit host needs a Wine that "
    "runs 32-bit programs, and RR3036_WINE must name a program";
constexpr const char *kStartHost =
    "install a Wine that runs 32-bit programs (Debian: wine32), or set RR3036_WINE to another "
    "Wine; to try the rest of the chain meanwhile, set RR3036_HOST and RR3036_VENDOR_DLL to "
    "the 64-bit rr3036-host.exe and a 64-bit stand-in DLL of the win64 build";
constexpr const char *kGetImports =
    "copy every DLL that came with the reader's RR3036.dll into the folder of "
    "RR3036_VENDOR_DLL, beside it; else get the vendor's RR3036.dll again";
#endif
constexpr const char *kImportsMissing =
    "a DLL it imports is missing, or it or one of its imports is damaged or of another kind; "
    "the host looks for its imports beside it, beside the host and in the system's folders, "
    "never in the working folder or PATH";

class Walk {
  public:
    void fail(ExitStatus status) {
        if (status_ == ChainWorks) status_ = status;
    }
    int status() const { return status_; }

  private:
    ExitStatus status_ = ChainWorks;
};

std::string bitsOf(const PeImage &image) {
    return image.bits == 0 ? "not x86" : std::to_string(image.bits) + "-bit";
}

// What the files tell of the library step. A missing piece stops the walk; a
// DLL that lacks a function does not: the host tells the same, and the station
// goes as far as the DLL lets it.
struct LibraryFinding {
    bool goOn = false;
    // The OK line's text, printed once the host has started and loaded the
    // DLL; empty when a FAIL line has been printed.
    std::string found;
    std::string kinds;  // the host's and the DLL's, for a FAIL line after the open
};

LibraryFinding checkLibrary(const LibraryInUse &library, Walk &walk) {
    if (library.ourProtocol) {
        return {true, "our protocol: " + library.library + " (RR3036_VENDOR_DLL is not set)", ""};
    }
    const auto failed = [&](const std::string &found, const std::string &why,
                            const std::string &what) {
        printStep("library", false, found);
        printDetail("why:", why);
        printDetail("do:", what);
        walk.fail(LibraryFailed);
        return LibraryFinding{};
    };
#ifndef _WIN32
    if (!programFound(library.wine)) {
        return failed("Wine (" + library.wine + ") not found",
                      "the vendor's DLL runs under Wine, which is not installed or not in PATH",
                      "install Wine (Debian: wine, and wine32 for the vendor's 32-bit DLL), or "
                      "set RR3036_WINE");
    }
#endif
    const PeImage host = readPeImage(library.host);
    const PeImage dll = readPeImage(library.dll);
    if (host.problem == PeImage::Problem::Missing) {
        return failed("no rr3036-host.exe at " + library.host,
                      "the station's folder or package is incomplete", kGetHost);
    }
    if (host.problem == PeImage::Problem::NotWindowsImage) {
        return failed(library.host + " is not a Windows program",
                      "the file was damaged or replaced", kGetHost);
    }
    if (dll.problem == PeImage::Problem::Missing) {
        return failed("no RR3036.dll at " + library.dll,
                      "the reader vendor's DLL has not been put in place", kGetDll);
    }
    if (dll.problem == PeImage::Problem::NotWindowsImage) {
        return failed(library.dll + " is not a Windows DLL",
                      "another file was copied in under the DLL's name", kGetDll);
    }
    const std::string kinds = "host " + library.host + " (" + bitsOf(host) + "), DLL " +
                              library.dll + " (" + bitsOf(dll) + ")";
    if (dll.bits != host.bits) {
        // The vendor's DLL is 32-bit: the odd one out is the host when the DLL is.
        return failed(kinds + ": the host cannot load a " + bitsOf(dll) + " DLL",
                      "a program loads only DLLs of its own kind; the reader vendor's RR3036.dll "
                      "is 32-bit, as the station's rr3036-host.exe is",
                      dll.bits == 32
                          ? std::string("use the station's 32-bit rr3036-host.exe: ") + kGetHost
                          : "use the vendor's 32-bit RR3036.dll, not a " + bitsOf(dll) + " one");
    }
    const std::vector<std::string> missing = rr3036::vendor::missingReaderFunctions(dll.exports);
    if (!missing.empty()) {
        std::string names;
        for (const std::string &name : missing) names += (names.empty() ? "" : ", ") + name;
        printStep("library", false, kinds + ": the DLL lacks " + names);
        printDetail("why:", "it is not the reader vendor's RR3036.dll, or another version of it");
        printDetail("do:", "use the RR3036.dll that came with the reader");
        walk.fail(LibraryFailed);
        return {true, "", ""};
    }
    return {true, kinds + ", the five functions exported", kinds};
}

// The rest of the first line of `messages` that begins with `beginning`,
// taken out of them.
std::optional<std::string> takeLine(std::string &messages, std::string_view beginning) {
    for (size_t start = 0; start < messages.size();) {
        const size_t end = std::min(messages.find('\n', start), messages.size());
        const std::string_view line = std::string_view(messages).substr(start, end - start);
        if (line.starts_with(beginning)) {
            std::string rest(line.substr(beginning.size()));
            while (!rest.empty() && rest.back() == '\r') rest.pop_back();
            messages.erase(start, end + 1 - start);
            return rest;
        }
        start = end + 1;
    }
    return std::nullopt;
}

// After an open that failed: the library's link, when the bridge says the
// host did not start or the host says the DLL did not load.
bool reportHostOrDllFailure(const std::string &kinds, std::string messages, Walk &walk) {
    const char *why = kHostRefused;
    const char *what = kStartHost;
    std::optional<std::string> line = takeLine(messages, rr3036::bridge::kHostNotStarted);
    std::string found = kinds + ": the host could not be started: ";
    if (!line) {
        line = takeLine(messages, rr3036::bridge::kDllNotLoaded);
        found = kinds + ": the host cannot load the DLL: ";
        why = kImportsMissing;
        what = kGetImports;
    }
    if (!line) {
        return false;
    }
    printStep("library", false, found + *line);
    printHostMessages(messages);
    printDetail("why:", why);
    printDetail("do:", what);
    walk.fail(LibraryFailed);
    return true;
}

#ifndef _WIN32
// Our library numbers its candidates from 1: --port narrows them to one.
bool choosePort(const std::string &port) {
    std::string device = port;
    if (const int number = comPortNumber(port)) {
        const std::vector<std::string> candidates = portCandidates();
        if (static_cast<size_t>(number) > candidates.size()) {
            std::string listing;
            for (size_t i = 0; i < candidates.size(); ++i) {
                listing += " COM" + std::to_string(i + 1) + "=" + candidates[i];
            }
            std::fprintf(stderr, "tavik-reader-check: there is no %s here; the ports are:%s\n",
                         port.c_str(), listing.empty() ? " none" : listing.c_str());
            return false;
        }
        device = candidates[static_cast<size_t>(number) - 1];
    }
    setenv("RR3036_PORTS", device.c_str(), 1);
    setenv("RR3036_PORTS_ONLY", "1", 1);
    return true;
}

std::string portsPassedBy(size_t count) {
    std::string listing;
    for (const PortFinding &port : probePorts(count)) {
        listing += (listing.empty() ? "" : ", ") + port.port + " " + port.finding;
    }
    return listing;
}
#endif

void reportOpenFailure(const LibraryInUse &library, const RecordingReader &reader,
                       const std::string &hostMessages) {
    printStep("open", false,
              "AutoOpenComPort " + describeResult(reader.open.result) +
                  ": no reader; the station shows \"" + texts::FailToOpen + "\"");
    printHostMessages(hostMessages);
    if (!library.ourProtocol) {
        printDetail("why:", reader.open.result == RR3036_PORT_IN_USE
                                ? "the reader's port is held by another program (another "
                                  "station, a terminal program)"
                                : "no reader on the COM ports the vendor's DLL tries, or the "
                                  "host stopped (see what it says)");
        printDetail("do:", kMapPort);
        return;
    }
#ifndef _WIN32
    const std::vector<PortFinding> ports = probePorts(portCandidates().size());
    std::string listing;
    bool busy = reader.open.result == RR3036_PORT_IN_USE;
    bool denied = false;
    for (const PortFinding &port : ports) {
        listing += (listing.empty() ? "" : ", ") + port.port + " " + port.finding;
        busy = busy || port.finding.starts_with("busy");
        denied = denied || port.finding.starts_with("no permission");
    }
    printDetail("ports:", listing.empty() ? "none: the system lists no serial port and "
                                            "RR3036_PORTS is empty"
                                          : listing);
    if (busy) {
        printDetail("why:",
                    "the reader's port is held by another program (another station, "
                    "a terminal program, a modem manager)");
        printDetail("do:", "close that program, then run this check again");
    } else if (denied) {
        printDetail("why:", "this user may not open the serial port");
        printDetail("do:",
                    "add the user to the dialout group (sudo adduser $USER dialout), "
                    "then log in again");
    } else if (ports.empty()) {
        printDetail("why:",
                    "the reader is not plugged in, or its USB serial adapter has no "
                    "driver");
        printDetail("do:", "plug the reader in and see its device appear (/dev/ttyUSB0)");
    } else {
        printDetail("why:",
                    "no reader answered: it is off, its cable is loose, or it sits on "
                    "a port not listed");
        printDetail("do:", "check the reader's power and cable; name its port with --port");
    }
#endif
}

// Returns false when the station would not go on to scan.
bool reportConnect(const LibraryInUse &library, const RecordingReader &reader,
                   const RecordingDisplay &display, const std::string &expectedAddress,
                   const std::string &hostMessages, Walk &walk) {
    if (!reader.information.made) {
        reportOpenFailure(library, reader, hostMessages);
        walk.fail(OpenFailed);
        return false;
    }
    std::string opened = "AutoOpenComPort " + describeResult(reader.open.result) + ": COM" +
                         std::to_string(reader.openedPort);
#ifndef _WIN32
    if (library.ourProtocol) {
        const size_t position = static_cast<size_t>(reader.openedPort);
        const std::vector<std::string> candidates = portCandidates();
        if (position >= 1 && position <= candidates.size()) {
            opened += " = " + candidates[position - 1];
        }
        if (position > 1) {
            opened += "; passed by: " + portsPassedBy(position - 1);
        }
    }
#endif
    printStep("open", true, opened);
    printHostMessages(hostMessages);

    const std::string address = hexByte(reader.readerAddress);
    std::string information = "GetReaderInformation " + describeResult(reader.information.result) +
                              ": reader address " + address + ", this station accepts " +
                              expectedAddress;
    if (reader.information.result == RR3036_OK) {
        information += "; " + describeReaderInformation(reader.readerInformation.data());
    }
    if (display.shown(texts::DeviceNotSupported)) {
        printStep("information", false, information);
        printDetail("shows:", std::string("\"") + texts::DeviceNotSupported + "\"");
        printDetail("why:", "the reader is set to address " + address +
                                "; this station was "
                                "built for address " +
                                expectedAddress + " only");
        printDetail("do:", "set the reader's address to " + expectedAddress +
                               " with the vendor's tool, or use a station built for " + address);
        walk.fail(AddressRefused);
        return false;
    }
    printStep("information", true, information);

    if (reader.rf.result != RR3036_OK) {
        printStep("rf", false,
                  "OpenRf " + describeResult(reader.rf.result) +
                      ": the field is off; the "
                      "station shows \"" +
                      texts::FailToOpen + "\"");
        printDetail("why:",
                    "the reader refused to switch its RF field on (an RF fault, or a "
                    "reader of another kind)");
        printDetail("do:",
                    "switch the reader off and on; if it stays so, the reader needs "
                    "service");
        walk.fail(RfFailed);
        return false;
    }
    printStep("rf", true,
              "OpenRf " + describeResult(reader.rf.result) +
                  ": the field is on; the "
                  "station shows \"" +
                  display.statusPanel + "\"");
    return true;
}

// The scan and the verdict the window would show, as printed lines.
std::string scanReport(const RecordingReader &reader, const RecordingDisplay &display) {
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

// False when the scan failed as the station sees it: reader lost, or "Err".
bool reportScan(const RecordingReader &reader, const RecordingDisplay &display,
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

}  // namespace

int checkChain(const CheckOptions &options, const std::atomic<bool> &stop) {
    const LibraryInUse library = findLibraryInUse();
    if (!options.port.empty()) {
#ifndef _WIN32
        if (library.ourProtocol) {
            if (!choosePort(options.port)) return BadArguments;
        } else
#endif
        {
            std::fprintf(stderr,
                         "tavik-reader-check: --port cannot be honoured: the vendor's DLL "
                         "chooses the port itself (AutoOpenComPort). %s.\n",
                         kMapPort);
            return BadArguments;
        }
    }
    Walk walk;
    const LibraryFinding libraryFound = checkLibrary(library, walk);
    if (!libraryFound.goOn) {
        return walk.status();
    }

    LinkedReaderLibrary linked;
    RecordingReader reader(linked);
    RecordingDisplay display;
    Tester tester(reader, display, TAVIK_EXPECTED_READER_ADDRESS);
    rr3036::bridge::HostErrorCapture hostErrors;

    tester.ButtonConnectClick();  // the station's Connect
    const std::string connectMessages = hostErrors.take();
    if (!libraryFound.found.empty()) {
        if (!reader.information.made &&
            reportHostOrDllFailure(libraryFound.kinds, connectMessages, walk)) {
            return walk.status();
        }
        printStep("library", true, libraryFound.found);
    }
    if (!reportConnect(library, reader, display, TAVIK_EXPECTED_READER_ADDRESS, connectMessages,
                       walk)) {
        return walk.status();
    }

    tester.InventoryScan();
    bool scanning = reportScan(reader, display, hostErrors.take());
    std::string last = scanReport(reader, display);
    while (options.watch && scanning && !stop) {
        for (auto waited = std::chrono::milliseconds(0); waited < kScanInterval && !stop;
             waited += std::chrono::milliseconds(10)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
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
    const bool closed = reader.close.made && (reader.close.result & 0xFF) == RR3036_OK;
    printStep("close", closed,
              "CloseSpecComPort " + describeResult(reader.close.result) + "; the station shows \"" +
                  display.statusPanel + "\"");
    printHostMessages(hostErrors.take());
    if (!closed) {
        printDetail("why:", "the library no longer held the port (its host ended?)");
        printDetail("do:", "run the check again; if it stays, restart the PC");
        walk.fail(CloseFailed);
    }
    return walk.status();
}

}  // namespace tavik::check

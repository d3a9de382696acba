#pragma once
// The steps of the station's chain as the check reports them, in the order
// the walk (ChainCheck.cpp) takes them; each prints its lines and, when it
// fails, names the walk's exit status.
#include <string>

#include "tools/reader-check/LibraryInUse.h"
#include "tools/reader-check/Recorders.h"
#include "tools/reader-check/Walk.h"

namespace tavik::check {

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
LibraryFinding checkLibrary(const LibraryInUse &library, Walk &walk);
// After an open that failed: the library's link, when the bridge says the
// host did not start or the host says the DLL did not load. False when
// neither says so.
bool reportHostOrDllFailure(const std::string &kinds, std::string messages, Walk &walk);

// AutoOpenComPort; false when no reader was opened.
bool reportOpen(const LibraryInUse &library, const RecordingReader &reader,
                const std::string &hostMessages, Walk &walk);

// GetReaderInformation and OpenRf; false when the station would not go on
// to scan.
bool reportReaderReady(const RecordingReader &reader, const UnseenWindow &display,
                       const std::string &expectedAddress, Walk &walk);

// The scan and the verdict the window would show, as printed lines.
std::string scanReport(const RecordingReader &reader, const UnseenWindow &display);
// Prints the scan; false when it failed as the station sees it: reader lost,
// or "Err".
bool reportScan(const RecordingReader &reader, const UnseenWindow &display,
                const std::string &hostMessages);

// CloseSpecComPort, after the station's Disconnect.
void reportClose(const RecordingReader &reader, const UnseenWindow &display,
                 const std::string &hostMessages, Walk &walk);

}  // namespace tavik::check

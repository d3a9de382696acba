// rr3036-host: loads the reader vendor's 32-bit RR3036.dll and serves its five
// calls on standard input and output, one at a time, until the input ends.
//
//   rr3036-host [--dll PATH]
//
// Exit status: 0 when the input ended, 2 for bad arguments, 3 when the DLL or
// one of its functions could not be had (every call to it was refused).
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "reader/host/VendorLibrary.h"
#include "reader/vendor/ChainFiles.h"
#include "reader/windows/BesideProgram.h"
#include "reader/wire/Wire.h"

namespace {

namespace wire = rr3036::bridge::wire;

bool writeAll(HANDLE output, const std::vector<uint8_t> &bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
        DWORD written = 0;
        if (!WriteFile(output, bytes.data() + sent, static_cast<DWORD>(bytes.size() - sent),
                       &written, nullptr)) {
            return false;
        }
        sent += written;
    }
    return true;
}

// Answers every request in the input until it ends or the reply cannot be sent.
void serve(rr3036::host::VendorLibrary &library, HANDLE input, HANDLE output) {
    std::vector<uint8_t> pending;
    size_t toDiscard = 0;  // the rest of an oversized request
    bool inNoise = false;  // a run of bytes that is no request has been answered
    uint8_t chunk[4096];
    DWORD got = 0;
    while (ReadFile(input, chunk, sizeof chunk, &got, nullptr) && got > 0) {
        const DWORD dropped = std::min<DWORD>(got, static_cast<DWORD>(toDiscard));
        toDiscard -= dropped;
        pending.insert(pending.end(), chunk + dropped, chunk + got);
        while (true) {
            const wire::DecodedRequest decoded = wire::decodeRequest(pending);
            if (decoded.outcome == wire::Outcome::Incomplete) {
                break;
            }
            const size_t consumed = std::min(decoded.consumed, pending.size());
            toDiscard = decoded.consumed - consumed;
            pending.erase(pending.begin(), pending.begin() + static_cast<ptrdiff_t>(consumed));
            // One error reply for a whole run of noise, however it arrives.
            const bool noise = !decoded.framed;
            if (noise && inNoise) {
                continue;
            }
            inNoise = noise;
            wire::Reply reply;
            if (decoded.outcome == wire::Outcome::Malformed) {
                std::fprintf(stderr, "rr3036-host: malformed request\n");
                reply = wire::errorReply(static_cast<wire::Call>(decoded.callByte),
                                         wire::HostStatus::MalformedRequest);
            } else {
                reply = library.call(decoded.request);
            }
            if (!writeAll(output, wire::encode(reply))) {
                return;
            }
        }
    }
}

}  // namespace

int main() {
    // Whatever is loaded by name, the vendor's DLL's imports included, comes
    // from the host's folder or the system's, never the working folder or PATH.
    SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
    int argumentCount = 0;
    LPWSTR *arguments = CommandLineToArgvW(GetCommandLineW(), &argumentCount);
    std::wstring dllPath = rr3036::windows::besideProgram(
        rr3036::vendor::wideFileName(rr3036::vendor::kVendorDllFile).c_str());
    if (argumentCount == 3 && std::wstring(arguments[1]) == L"--dll") {
        dllPath = arguments[2];
    } else if (argumentCount != 1) {
        std::fprintf(stderr, "usage: rr3036-host [--dll PATH]\n");
        return 2;
    }
    LocalFree(arguments);
    rr3036::host::VendorLibrary library(dllPath);
    serve(library, GetStdHandle(STD_INPUT_HANDLE), GetStdHandle(STD_OUTPUT_HANDLE));
    return library.complete() ? 0 : 3;
}

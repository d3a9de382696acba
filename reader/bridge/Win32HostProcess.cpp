/*
 * Starts a host process on two pipes and exchanges bytes with it under deadlines. startWin32Host
 * makes the pipes, hands one end of each to the child and gives the other ends, with the process
 * handle, to a HostProcess, whose destructor closes them. Reads and writes both go through
 * transfer and share the event transferDone_, so one HostProcess can carry only one transfer at a
 * time.
 */
#include "reader/bridge/Win32HostProcess.h"

#include <windows.h>

#include <atomic>
#include <cstdio>

#include "reader/windows/SystemMessage.h"
#include "reader/wire/HostMessages.h"

namespace rr3036::bridge {

namespace {

// One end of a pipe for overlapped use by us, the other inheritable by the host.
bool makePipe(bool inbound, HANDLE &ours, HANDLE &theirs) {
    static std::atomic<unsigned> counter{0};
    // The process id and a counter keep the names apart between processes and between the pipes of
    // this one. Named pipes are used because anonymous ones cannot do overlapped transfers.
    const std::wstring name = L"\\\\.\\pipe\\rr3036-host-" +
                              std::to_wstring(GetCurrentProcessId()) + L"-" +
                              std::to_wstring(counter++);
    ours = CreateNamedPipeW(name.c_str(),
                            (inbound ? PIPE_ACCESS_INBOUND : PIPE_ACCESS_OUTBOUND) |
                                FILE_FLAG_OVERLAPPED | FILE_FLAG_FIRST_PIPE_INSTANCE,
                            PIPE_TYPE_BYTE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS, 1, 65536,
                            65536, 0, nullptr);
    if (ours == INVALID_HANDLE_VALUE) {
        return false;
    }
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    theirs = CreateFileW(name.c_str(), inbound ? GENERIC_WRITE : GENERIC_READ, 0, &inheritable,
                         OPEN_EXISTING, 0, nullptr);
    if (theirs == INVALID_HANDLE_VALUE) {
        CloseHandle(ours);
        return false;
    }
    return true;
}

// One overlapped read or write on `pipe`, signalling `done`, that is
// cancelled at the deadline; false with `failure` set when it did not complete.
bool transfer(HANDLE pipe, HANDLE done, uint8_t *data, size_t size, DWORD &transferred,
              Clock::time_point deadline, bool reading, HostProcess::Io &failure) {
    OVERLAPPED overlapped{};
    overlapped.hEvent = done;
    ResetEvent(done);
    const DWORD count = static_cast<DWORD>(size);
    const BOOL started = reading ? ReadFile(pipe, data, count, nullptr, &overlapped)
                                 : WriteFile(pipe, data, count, nullptr, &overlapped);
    // ERROR_IO_PENDING means the transfer is under way; with another error it never started.
    if (!started && GetLastError() != ERROR_IO_PENDING) {
        failure = HostProcess::Io::Closed;
        return false;
    }
    if (WaitForSingleObject(done, static_cast<DWORD>(timeLeftUntil(deadline).count())) !=
        WAIT_OBJECT_0) {
        CancelIoEx(pipe, &overlapped);
    }
    // TRUE waits until the transfer has really ended, cancelled or not, since the system uses
    // overlapped and data until then. One that finished just before the cancel still counts as a
    // success.
    if (!GetOverlappedResult(pipe, &overlapped, &transferred, TRUE)) {
        failure = GetLastError() == ERROR_OPERATION_ABORTED ? HostProcess::Io::TimedOut
                                                            : HostProcess::Io::Closed;
        return false;
    }
    return true;
}

}  // namespace

HostProcess::HostProcess(void *process, void *toHost, void *fromHost)
    : process_(process),
      toHost_(toHost),
      fromHost_(fromHost),
      transferDone_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}

HostProcess::~HostProcess() {
    // The host is ended before its handles are closed, and the wait for its end is bounded to 5
    // seconds.
    TerminateProcess(process_, 1);
    WaitForSingleObject(process_, 5000);
    CloseHandle(toHost_);
    CloseHandle(fromHost_);
    CloseHandle(transferDone_);
    CloseHandle(process_);
}

HostProcess::Io HostProcess::write(std::span<const uint8_t> bytes, Clock::time_point deadline) {
    Io failure = Io::Closed;
    while (!bytes.empty()) {
        DWORD written = 0;
        if (!transfer(toHost_, transferDone_, const_cast<uint8_t *>(bytes.data()), bytes.size(),
                      written, deadline, false, failure)) {
            return failure;
        }
        // A transfer may take fewer bytes than offered: of 10 bytes with 4 written, the next round
        // sends the last 6. All rounds share the one deadline.
        bytes = bytes.subspan(written);
    }
    return Io::Ok;
}

HostProcess::Io HostProcess::readSome(std::span<uint8_t> buffer, size_t &received,
                                      Clock::time_point deadline) {
    received = 0;
    Io failure = Io::Closed;
    DWORD got = 0;
    if (!transfer(fromHost_, transferDone_, buffer.data(), buffer.size(), got, deadline, true,
                  failure)) {
        return failure;
    }
    received = got;
    // A read that completes with no bytes is reported as Closed, so Ok means at least one byte.
    return got > 0 ? Io::Ok : Io::Closed;
}

std::unique_ptr<HostProcess> startWin32Host(const std::wstring &program,
                                            const std::wstring &arguments) {
    HANDLE toHost = nullptr;
    HANDLE hostInput = nullptr;
    HANDLE fromHost = nullptr;
    HANDLE hostOutput = nullptr;
    if (!makePipe(false, toHost, hostInput)) {
        return nullptr;
    }
    if (!makePipe(true, fromHost, hostOutput)) {
        CloseHandle(toHost);
        CloseHandle(hostInput);
        return nullptr;
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = hostInput;
    startup.hStdOutput = hostOutput;
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    // The quotes keep a program path with spaces one argument. CreateProcessW may write to the
    // command line, hence the modifiable string.
    std::wstring commandLine = L"\"" + program + L"\" " + arguments;
    PROCESS_INFORMATION started{};
    const BOOL ok = CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                                   CREATE_NO_WINDOW, nullptr, nullptr, &startup, &started);
    // Taken before the CloseHandle calls, which can change the last error.
    const DWORD error = GetLastError();
    // Our copies of the host's ends must go, or a read from fromHost would not fail once the host
    // has exited, as a writer would still be open.
    CloseHandle(hostInput);
    CloseHandle(hostOutput);
    if (!ok) {
        std::fprintf(stderr, "%s%ls: %ls\n", kHostNotStarted, program.c_str(),
                     windows::systemMessage(error).c_str());
        CloseHandle(toHost);
        CloseHandle(fromHost);
        return nullptr;
    }
    CloseHandle(started.hThread);
    return std::make_unique<HostProcess>(started.hProcess, toHost, fromHost);
}

}  // namespace rr3036::bridge

#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>

#ifndef _WIN32
#include <sys/types.h>
#endif

#include "reader/bridge/CallBounds.h"

namespace rr3036::bridge {

// A running rr3036-host, spoken to through its standard input and output.
// Destroying it ends the host (killed and reaped) if it still runs. One
// implementation per platform, chosen at build time: PosixHostProcess.cpp,
// Win32HostProcess.cpp, each with the function that starts a host.
class HostProcess {
  public:
    enum class Io { Ok, TimedOut, Closed };

#ifdef _WIN32
    // The process and our ends of its two pipes, opened for overlapped I/O (HANDLEs).
    HostProcess(void *process, void *toHost, void *fromHost);
#else
    // The process and our ends of its two pipes, non-blocking.
    HostProcess(pid_t pid, int toHost, int fromHost);
#endif
    ~HostProcess();
    HostProcess(const HostProcess &) = delete;
    HostProcess &operator=(const HostProcess &) = delete;

    // All bytes, or TimedOut at the deadline; Closed when the host is gone.
    Io write(std::span<const uint8_t> bytes, Clock::time_point deadline);

    // Waits for at least one byte and returns what is there (Ok, `received`
    // set); TimedOut once the deadline has passed; Closed when the host's
    // output has ended or the host has exited.
    Io readSome(std::span<uint8_t> buffer, size_t &received, Clock::time_point deadline);

  private:
#ifdef _WIN32
    void *process_;
    void *toHost_;
    void *fromHost_;
    void *transferDone_;  // the event each overlapped transfer signals
#else
    pid_t pid_;
    int toHost_;
    int fromHost_;
    // The process's own descriptor: whatever the host started may still hold
    // its output pipe open after the host has died.
    int exited_;
#endif
};

// Starts a host; null when it cannot be started (a line on standard error says why).
using HostStarter = std::function<std::unique_ptr<HostProcess>()>;

}  // namespace rr3036::bridge

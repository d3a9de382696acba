#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>

#include "CallBounds.h"

namespace rr3036::bridge {

// A running rr3036-host, spoken to through its standard input and output.
// Destroying it ends the host (killed and reaped) if it still runs.
class HostProcess {
  public:
    enum class Io { Ok, TimedOut, Closed };

    virtual ~HostProcess() = default;

    // All bytes, or TimedOut at the deadline; Closed when the host is gone.
    virtual Io write(std::span<const uint8_t> bytes, Clock::time_point deadline) = 0;

    // Waits for at least one byte and returns what is there (Ok, `received`
    // set); TimedOut once the deadline has passed; Closed when the host's
    // output has ended or the host has exited.
    virtual Io readSome(std::span<uint8_t> buffer, size_t &received,
                        Clock::time_point deadline) = 0;
};

// Starts a host; null when it cannot be started (a line on standard error says why).
using HostStarter = std::function<std::unique_ptr<HostProcess>()>;

}  // namespace rr3036::bridge

#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "reader/common/Deadline.h"
#include "reader/include/rr3036_diagnostics.h"

namespace rr3036 {

// An open serial line with the reader's settings (LineSettings.h), held
// exclusively. Every call returns by its deadline, whatever the line does.
class SerialLine {
  public:
    enum class Io { Ok, TimedOut, Failed };

    virtual ~SerialLine() = default;

    // Writes all bytes: Ok; TimedOut when they could not all leave by the
    // deadline; Failed when the port is gone or broken.
    virtual Io write(std::span<const uint8_t> bytes, Clock::time_point deadline) = 0;

    // Waits until at least one byte has arrived and returns what is there, at
    // most buffer.size() bytes, with `received` holding the count (Ok). Once
    // the deadline has passed it returns TimedOut with nothing, even while
    // bytes keep arriving. Failed when the port is gone or broken.
    virtual Io readSome(std::span<uint8_t> buffer, size_t &received,
                        Clock::time_point deadline) = 0;

    // Drops bytes the line has received but nobody has read.
    virtual void discardInput() = 0;
};

// Why a line could not be opened. Each is the finding that the library's
// diagnostics (rr3036_diagnostics.h) report for the port.
enum class OpenFailure : int32_t {
    None = RR3036_PORT_OPENED,
    InUse = RR3036_PORT_BUSY,
    Absent = RR3036_PORT_ABSENT,
    NoPermission = RR3036_PORT_NO_PERMISSION,
    NotSerial = RR3036_PORT_NOT_SERIAL,
};

// Opens a serial device (a system port or a pseudo-terminal alike) with the
// reader's line settings, held exclusively; null with `failure` saying why.
// One implementation per platform.
std::unique_ptr<SerialLine> openSerialLine(const std::string &path, OpenFailure &failure);

}  // namespace rr3036

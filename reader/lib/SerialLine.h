#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <span>

namespace rr3036 {

using Clock = std::chrono::steady_clock;

// An open serial line with the reader's settings, held exclusively.
// Every call returns by its deadline.
class SerialLine {
  public:
    enum class Io { Ok, TimedOut, Failed };

    virtual ~SerialLine() = default;

    // Writes all bytes, or reports why not.
    virtual Io write(std::span<const uint8_t> bytes, Clock::time_point deadline) = 0;

    // Waits for at least one byte and returns what is there, at most
    // buffer.size() bytes; `received` holds the count.
    virtual Io readSome(std::span<uint8_t> buffer, size_t &received,
                        Clock::time_point deadline) = 0;

    // Drops bytes the line has received but nobody has read.
    virtual void discardInput() = 0;
};

// Why a line could not be opened.
enum class OpenFailure { None, InUse, Unavailable };

}  // namespace rr3036

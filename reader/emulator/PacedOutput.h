#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <vector>

namespace rr3036::emulator {

// Bytes for the line, let out at the line's pace: a byte is due once it and
// the bytes before it have had their time on the line (LineSettings.h).
class PacedOutput {
  public:
    using Clock = std::chrono::steady_clock;

    // Queues a transmission that starts at `notBefore`, or when the line has
    // finished the transmissions queued before it.
    void send(std::span<const uint8_t> bytes, Clock::time_point notBefore);
    // The bytes due by `now`, in order.
    std::vector<uint8_t> due(Clock::time_point now) const;
    // The first `count` due bytes have been written.
    void written(size_t count);
    // When the next byte is due; nothing when no byte waits.
    std::optional<Clock::time_point> nextDue() const;
    void clear();

  private:
    struct Byte {
        Clock::time_point dueAt;
        uint8_t value;
    };
    std::deque<Byte> queue_;
    Clock::time_point lineFreeAt_{};
};

}  // namespace rr3036::emulator

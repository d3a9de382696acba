#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "Frame.h"

namespace rr3036::protocol {

// Finds frames in a byte stream that may carry noise: bytes before a start
// byte, start bytes inside noise, oversized lengths and corrupted frames.
// Every start byte is a candidate; the earliest candidate that is complete and
// passes its CRC is taken, so a fake start byte never swallows a real frame.
// The buffer never holds more than one frame's worth of undecided bytes.
class FrameReader {
  public:
    struct Faults {
        bool badCrc = false;     // a complete candidate failed its CRC
        bool oversized = false;  // a candidate's length exceeded kMaxPayload
        bool any() const { return badCrc || oversized; }
    };

    void feed(std::span<const uint8_t> bytes);

    // The next frame, removing it and every byte before it.
    std::optional<Frame> next();

    // Faults met since the last clear().
    const Faults &faults() const { return faults_; }

    // Forgets buffered bytes and faults.
    void clear();

  private:
    enum class Candidate { Valid, Invalid, Pending };
    Candidate examine(size_t start);

    std::vector<uint8_t> buffer_;
    Faults faults_;
};

}  // namespace rr3036::protocol

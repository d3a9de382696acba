#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <vector>

#include "reader/protocol/Frame.h"

namespace rr3036::protocol {

// Finds frames in a byte stream that may carry noise: bytes before a start
// byte, start bytes inside noise, oversized lengths and corrupted frames.
// Every start byte is a candidate; the earliest candidate that is complete and
// passes its CRC is taken, so a fake start byte never swallows a real frame.
// Each byte is scanned for a start once, and each candidate's CRC is found in
// constant time from the CRC registers at its two ends. A candidate left
// undecided is incomplete, so it starts within the last kLargestFrame bytes:
// each call walks at most that many of them besides the new bytes.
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

    // The size on the line of the longest frame that a start byte has
    // announced since the last clear() (lengths beyond kMaxPayload do not
    // count); 0 when none has.
    size_t longestAnnounced() const { return longestAnnounced_; }

    // Forgets buffered bytes and faults.
    void clear();

  private:
    // Positions count the bytes fed since the last clear().
    struct Candidate {
        size_t start;
        size_t end;  // one past its CRC; 0 when its length exceeds kMaxPayload
    };

    size_t endOfInput() const { return base_ + buffer_.size(); }
    uint8_t at(size_t position) const { return buffer_[position - base_]; }
    void readLengths();
    bool passesCrc(const Candidate &candidate) const;
    Frame take(std::deque<Candidate>::iterator taken);
    void dropDeadBytes();

    std::vector<uint8_t> buffer_;  // the input from position base_ on
    // The CRC register, run from 0 over the input, before each position from
    // base_ on: one more than buffer_.
    std::vector<uint16_t> registers_{0};
    size_t base_ = 0;
    size_t lengthsRead_ = 0;  // every start byte before this position is a candidate or gone
    std::deque<Candidate> candidates_;  // not yet taken or dropped, by start
    Faults faults_;
    size_t longestAnnounced_ = 0;
};

}  // namespace rr3036::protocol

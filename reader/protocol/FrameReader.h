#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <queue>
#include <set>
#include <span>
#include <vector>

#include "Frame.h"

namespace rr3036::protocol {

// Finds frames in a byte stream that may carry noise: bytes before a start
// byte, start bytes inside noise, oversized lengths and corrupted frames.
// Every start byte is a candidate; the earliest candidate that is complete and
// passes its CRC is taken, so a fake start byte never swallows a real frame.
// Each byte is looked at once, and each candidate's CRC is found in constant
// time from the CRC registers at its two ends; only undecided candidates'
// bytes are kept.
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
        size_t end;  // one past its CRC
        bool operator>(const Candidate &other) const { return end > other.end; }
    };

    size_t endOfInput() const { return base_ + buffer_.size(); }
    uint8_t at(size_t position) const { return buffer_[position - base_]; }
    void registerStarts();
    void readLengths();
    void collectComplete();
    bool passesCrc(const Candidate &candidate) const;
    Frame take(const Candidate &candidate);
    void dropDeadBytes();

    std::vector<uint8_t> buffer_;  // the input from position base_ on
    // The CRC register, run from 0 over the input, before each position from
    // base_ on: one more than buffer_.
    std::vector<uint16_t> registers_{0};
    size_t base_ = 0;
    size_t scanned_ = 0;                 // every start byte before this position is registered
    size_t consumed_ = 0;                // bytes before this position are taken or dropped
    std::deque<size_t> awaitingLength_;  // candidates whose length bytes have not come
    // Candidates whose bytes have not all come, the first to complete on top.
    std::priority_queue<Candidate, std::vector<Candidate>, std::greater<>> byEnd_;
    // Complete candidates not yet checked, by start: ends by start.
    std::map<size_t, size_t> complete_;
    std::set<size_t> undecided_;  // starts of candidates not yet taken or dropped
    // Oversized candidates not yet counted as a fault: those inside a frame
    // taken are part of it.
    std::deque<size_t> oversized_;
    Faults faults_;
    size_t longestAnnounced_ = 0;
};

}  // namespace rr3036::protocol

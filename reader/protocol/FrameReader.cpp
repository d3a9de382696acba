#include "reader/protocol/FrameReader.h"

#include <algorithm>

#include "reader/protocol/Crc16.h"

namespace rr3036::protocol {
namespace {

constexpr size_t kLengthBytesEnd = 3;  // SOF and the two LEN bytes

}  // namespace

void FrameReader::feed(std::span<const uint8_t> bytes) {
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
    for (uint8_t byte : bytes) {
        registers_.push_back(crc16Step(registers_.back(), byte));
    }
}

void FrameReader::clear() {
    *this = FrameReader();
}

// A start byte becomes a candidate once its LEN has come.
void FrameReader::readLengths() {
    for (; lengthsRead_ + kLengthBytesEnd <= endOfInput(); ++lengthsRead_) {
        const size_t start = lengthsRead_;
        if (at(start) != kStartOfFrame) {
            continue;
        }
        const size_t length = at(start + 1) | (static_cast<size_t>(at(start + 2)) << 8);
        if (length > kMaxPayload) {
            candidates_.push_back({.start = start, .end = 0});
            continue;
        }
        const size_t size = kHeaderSize + length + kTrailerSize;
        longestAnnounced_ = std::max(longestAnnounced_, size);
        candidates_.push_back({.start = start, .end = start + size});
    }
}

bool FrameReader::passesCrc(const Candidate &candidate) const {
    // The CRC covers LEN to the end of DATA: from the byte after SOF to the CRC.
    const size_t coveredFrom = candidate.start + 1;
    const size_t crcAt = candidate.end - kTrailerSize;
    const uint16_t computed = crc16OfStretch(registers_[coveredFrom - base_],
                                             registers_[crcAt - base_], crcAt - coveredFrom);
    const uint16_t carried = at(crcAt) | static_cast<uint16_t>(at(crcAt + 1) << 8);
    return computed == carried;
}

Frame FrameReader::take(std::deque<Candidate>::iterator taken) {
    const Candidate candidate = *taken;
    const auto payloadAt =
        buffer_.begin() + static_cast<std::ptrdiff_t>(candidate.start + kHeaderSize - base_);
    const auto payloadEnd =
        buffer_.begin() + static_cast<std::ptrdiff_t>(candidate.end - kTrailerSize - base_);
    Frame frame{.address = at(candidate.start + 3),
                .command = at(candidate.start + 4),
                .status = at(candidate.start + 5),
                .payload = {payloadAt, payloadEnd}};
    // Candidates that began before its end overlap it: they go with it, the
    // oversized ones inside it uncounted.
    candidates_.erase(candidates_.begin(),
                      std::partition_point(taken, candidates_.end(), [&](const Candidate &other) {
                          return other.start < candidate.end;
                      }));
    lengthsRead_ = std::max(lengthsRead_, candidate.end);
    return frame;
}

void FrameReader::dropDeadBytes() {
    const size_t firstLive = candidates_.empty() ? lengthsRead_ : candidates_.front().start;
    const size_t dead = firstLive - base_;
    // Only when the dead bytes outnumber the live ones, so that each byte moves a bounded number of
    // times.
    if (dead > 0 && dead >= buffer_.size() - dead) {
        buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(dead));
        registers_.erase(registers_.begin(),
                         registers_.begin() + static_cast<std::ptrdiff_t>(dead));
        base_ += dead;
    }
}

std::optional<Frame> FrameReader::next() {
    readLengths();
    // By start: the first complete candidate that passes its CRC is the frame,
    // and those after it wait for the next call, unchecked. The incomplete stay.
    std::optional<Frame> frame;
    auto kept = candidates_.begin();
    for (auto candidate = candidates_.begin(); candidate != candidates_.end(); ++candidate) {
        if (candidate->end > endOfInput()) {
            *kept++ = *candidate;
        } else if (candidate->end == 0) {
            faults_.oversized = true;
        } else if (passesCrc(*candidate)) {
            frame = take(candidate);
            break;
        } else {
            faults_.badCrc = true;
        }
    }
    if (!frame) {
        candidates_.erase(kept, candidates_.end());
    }
    dropDeadBytes();
    return frame;
}

}  // namespace rr3036::protocol

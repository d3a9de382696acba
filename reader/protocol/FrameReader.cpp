#include "FrameReader.h"

#include "Crc16.h"

namespace rr3036::protocol {

void FrameReader::feed(std::span<const uint8_t> bytes) {
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
}

void FrameReader::clear() {
    buffer_.clear();
    faults_ = {};
}

FrameReader::Candidate FrameReader::examine(size_t start) {
    const size_t available = buffer_.size() - start;
    if (available < 3) {
        return Candidate::Pending;
    }
    const size_t length = buffer_[start + 1] | (static_cast<size_t>(buffer_[start + 2]) << 8);
    if (length > kMaxPayload) {
        faults_.oversized = true;
        return Candidate::Invalid;
    }
    const size_t total = kHeaderSize + length + kTrailerSize;
    if (available < total) {
        return Candidate::Pending;
    }
    const auto covered = std::span(buffer_).subspan(start + 1, kHeaderSize - 1 + length);
    const size_t crcAt = start + kHeaderSize + length;
    const uint16_t carried = buffer_[crcAt] | static_cast<uint16_t>(buffer_[crcAt + 1] << 8);
    if (crc16(covered) != carried) {
        faults_.badCrc = true;
        return Candidate::Invalid;
    }
    return Candidate::Valid;
}

std::optional<Frame> FrameReader::next() {
    std::optional<size_t> firstPending;
    for (size_t start = 0; start < buffer_.size(); ++start) {
        if (buffer_[start] != kStartOfFrame) {
            continue;
        }
        const Candidate candidate = examine(start);
        if (candidate == Candidate::Pending && !firstPending) {
            firstPending = start;
        }
        if (candidate != Candidate::Valid) {
            continue;
        }
        const size_t length = buffer_[start + 1] | (static_cast<size_t>(buffer_[start + 2]) << 8);
        const auto payloadAt = buffer_.begin() + static_cast<std::ptrdiff_t>(start + kHeaderSize);
        Frame frame{.address = buffer_[start + 3],
                    .command = buffer_[start + 4],
                    .status = buffer_[start + 5],
                    .payload = {payloadAt, payloadAt + static_cast<std::ptrdiff_t>(length)}};
        buffer_.erase(buffer_.begin(),
                      payloadAt + static_cast<std::ptrdiff_t>(length + kTrailerSize));
        return frame;
    }
    // Only a pending candidate can still become a frame: drop what lies before it.
    buffer_.erase(buffer_.begin(),
                  firstPending ? buffer_.begin() + static_cast<std::ptrdiff_t>(*firstPending)
                               : buffer_.end());
    return std::nullopt;
}

}  // namespace rr3036::protocol

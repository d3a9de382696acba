#include "FrameReader.h"

#include <algorithm>

#include "Crc16.h"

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

void FrameReader::registerStarts() {
    for (; scanned_ < endOfInput(); ++scanned_) {
        if (at(scanned_) == kStartOfFrame) {
            awaitingLength_.push_back(scanned_);
            undecided_.insert(scanned_);
        }
    }
}

void FrameReader::readLengths() {
    // In the order of their starts, so the first that lacks its length stops the rest too.
    while (!awaitingLength_.empty() && awaitingLength_.front() + kLengthBytesEnd <= endOfInput()) {
        const size_t start = awaitingLength_.front();
        awaitingLength_.pop_front();
        const size_t length = at(start + 1) | (static_cast<size_t>(at(start + 2)) << 8);
        if (length > kMaxPayload) {
            oversized_.push_back(start);
            undecided_.erase(start);
            continue;
        }
        const size_t size = kHeaderSize + length + kTrailerSize;
        longestAnnounced_ = std::max(longestAnnounced_, size);
        byEnd_.push({.start = start, .end = start + size});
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

Frame FrameReader::take(const Candidate &candidate) {
    const auto payloadAt =
        buffer_.begin() + static_cast<std::ptrdiff_t>(candidate.start + kHeaderSize - base_);
    const auto payloadEnd =
        buffer_.begin() + static_cast<std::ptrdiff_t>(candidate.end - kTrailerSize - base_);
    Frame frame{.address = at(candidate.start + 3),
                .command = at(candidate.start + 4),
                .status = at(candidate.start + 5),
                .payload = {payloadAt, payloadEnd}};
    // Candidates that began before its end overlap it: they are dropped with it.
    for (; !oversized_.empty() && oversized_.front() < candidate.end; oversized_.pop_front()) {
        faults_.oversized = faults_.oversized || oversized_.front() < candidate.start;
    }
    consumed_ = candidate.end;
    undecided_.erase(undecided_.begin(), undecided_.lower_bound(consumed_));
    while (!awaitingLength_.empty() && awaitingLength_.front() < consumed_) {
        awaitingLength_.pop_front();
    }
    complete_.erase(complete_.begin(), complete_.lower_bound(consumed_));
    return frame;
}

void FrameReader::dropDeadBytes() {
    const size_t firstLive = undecided_.empty() ? endOfInput() : *undecided_.begin();
    const size_t dead = std::max(consumed_, firstLive) - base_;
    // Only when the dead bytes outnumber the live ones, so that each byte moves a bounded number of
    // times.
    if (dead > 0 && dead >= buffer_.size() - dead) {
        buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(dead));
        registers_.erase(registers_.begin(),
                         registers_.begin() + static_cast<std::ptrdiff_t>(dead));
        base_ += dead;
    }
}

void FrameReader::collectComplete() {
    while (!byEnd_.empty() && byEnd_.top().end <= endOfInput()) {
        // Those that began inside a frame already taken are gone with it.
        if (byEnd_.top().start >= consumed_) {
            complete_.emplace(byEnd_.top().start, byEnd_.top().end);
        }
        byEnd_.pop();
    }
}

std::optional<Frame> FrameReader::next() {
    registerStarts();
    readLengths();
    collectComplete();
    // The complete candidate that starts first and passes its CRC; those after
    // it wait for the next call, unchecked.
    std::optional<Frame> frame;
    while (!complete_.empty() && !frame) {
        const Candidate candidate{.start = complete_.begin()->first,
                                  .end = complete_.begin()->second};
        complete_.erase(complete_.begin());
        if (passesCrc(candidate)) {
            frame = take(candidate);
        } else {
            faults_.badCrc = true;
            undecided_.erase(candidate.start);
        }
    }
    if (!frame && !oversized_.empty()) {
        faults_.oversized = true;
        oversized_.clear();
    }
    dropDeadBytes();
    return frame;
}

}  // namespace rr3036::protocol

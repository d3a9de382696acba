/*
 * Plays the reader's side of the protocol without doing any input or output: a decoded request
 * goes in, and the bytes to send come out. The public answer() decides whether to respond and
 * applies the one-shot faults to the encoded bytes, while the private reply() builds the frame
 * from the tags, the field state and the forced statuses. Tag changes are bounded by
 * RR3036_MAX_TAGS, which the inventory reply relies on for its count byte.
 */
#include "reader/emulator/EmulatedReader.h"

#include <algorithm>

#include "reader/protocol/FrameEncoder.h"
#include "reader/protocol/Messages.h"
#include "reader/protocol/Status.h"

namespace rr3036::emulator {

using protocol::Command;
using protocol::Frame;
using protocol::Status;
using protocol::statusByte;

namespace {

// Firmware 1.0, reader type 0x15, ISO/IEC 15693, 20 dBm, kInventoryTimeLimit.
constexpr protocol::ReaderInformation kInformation = {
    0x01, 0x00, 0x15, 0x01, 20, kInventoryTimeLimit / protocol::kInventoryTimeLimitUnit};

}  // namespace

std::vector<uint8_t> lineNoise() {
    const std::vector<uint8_t> stray = {0x00, 0x13, 0xFF, 0x5A};
    const std::vector<uint8_t> oversized = {protocol::kStartOfFrame, 0xFF, 0x7F, 0x00};
    std::vector<uint8_t> badCrc = protocol::encodeFrame(
        Frame{.address = 0x00, .command = 0x01, .status = 0x00, .payload = {0x01, 0x02, 0x03}});
    // XOR with a nonzero value is sure to change the byte, so the check fails whatever the CRC
    // was.
    badCrc.back() ^= 0x5A;
    // Goes last, so that the real answer arrives where the claimed bytes are still awaited.
    const std::vector<uint8_t> shortClaim = {protocol::kStartOfFrame, 0x04, 0x00};

    std::vector<uint8_t> noise;
    for (const auto &part : {stray, oversized, badCrc, shortClaim}) {
        noise.insert(noise.end(), part.begin(), part.end());
    }
    return noise;
}

bool EmulatedReader::setTags(std::vector<TagRecord> tags) {
    if (tags.size() > RR3036_MAX_TAGS) {
        return false;
    }
    tags_ = std::move(tags);
    return true;
}

bool EmulatedReader::addTag(const TagRecord &tag) {
    if (tags_.size() >= RR3036_MAX_TAGS) {
        return false;
    }
    tags_.push_back(tag);
    return true;
}

// Duplicates are possible, since neither setTags nor addTag compares UIDs; all tags that match go
// at once.
bool EmulatedReader::removeTag(const std::array<uint8_t, 8> &uid) {
    return std::erase_if(tags_, [&](const TagRecord &tag) { return tag.uid == uid; }) > 0;
}

std::vector<uint8_t> EmulatedReader::answer(const Frame &request) {
    // An ignored request leaves pending garbage and a pending cut in place for the next one that
    // is answered.
    if (silent_ || (request.address != address_ && request.address != RR3036_BROADCAST_ADDRESS)) {
        return {};
    }
    std::vector<uint8_t> bytes;
    if (garbagePending_) {
        bytes = lineNoise();
        garbagePending_ = false;
    }
    const std::vector<uint8_t> frame = protocol::encodeFrame(reply(request));
    // Only the frame is cut, not the noise before it. The half rounds down: of an 11-byte frame, 5
    // bytes go out.
    const size_t sent = cutPending_ ? frame.size() / 2 : frame.size();
    cutPending_ = false;
    bytes.insert(bytes.end(), frame.begin(), frame.begin() + static_cast<std::ptrdiff_t>(sent));
    return bytes;
}

// For each known command the payload is checked first, so a malformed request is reported as such
// even while a status is forced.
Frame EmulatedReader::reply(const Frame &request) {
    Frame reply{.address = address_,
                .command = request.command,
                .status = statusByte(Status::Success),
                .payload = {}};
    switch (static_cast<Command>(request.command)) {
        case Command::ReaderInformation:
            if (!request.payload.empty()) {
                reply.status = statusByte(Status::MalformedRequest);
                break;
            }
            if (informationStatus_ != 0) {
                reply.status = informationStatus_;
                break;
            }
            reply.payload.assign(kInformation.begin(), kInformation.end());
            break;
        case Command::RfControl:
            if (request.payload.size() != 1 || request.payload[0] > protocol::kRfOn) {
                reply.status = statusByte(Status::MalformedRequest);
                break;
            }
            // Leaves before rfOn_ is set: a refused command must not switch the field.
            if (rfStatus_ != 0) {
                reply.status = rfStatus_;
                break;
            }
            rfOn_ = request.payload[0] == protocol::kRfOn;
            break;
        case Command::Inventory:
            if (!request.payload.empty()) {
                reply.status = statusByte(Status::MalformedRequest);
            } else if (inventoryStatus_ != 0) {
                // A forced status comes before the look at the field, so it shows even with RF off
                // or no tags.
                reply.status = inventoryStatus_;
            } else if (!rfOn_ || tags_.empty()) {
                reply.status = statusByte(Status::NoTag);
            } else {
                // A count byte, then nine bytes a tag, DSFID before UID: two tags make a payload
                // of 1 + 2 * 9 = 19 bytes.
                reply.payload.push_back(static_cast<uint8_t>(tags_.size()));
                for (const TagRecord &tag : tags_) {
                    reply.payload.push_back(tag.dsfid);
                    reply.payload.insert(reply.payload.end(), tag.uid.begin(), tag.uid.end());
                }
            }
            break;
        default:
            reply.status = statusByte(Status::UnknownCommand);
            break;
    }
    return reply;
}

}  // namespace rr3036::emulator

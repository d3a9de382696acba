/*
 * Serialises a Frame into its bytes on the line, appending field by field so that the CRC can be
 * computed over what is already written. LEN and CRC go low byte first: a length of 0x0102 becomes
 * 02 01.
 */
#include "reader/protocol/FrameEncoder.h"

#include <span>
#include <stdexcept>

#include "reader/protocol/Crc16.h"

namespace rr3036::protocol {

std::vector<uint8_t> encodeFrame(const Frame &frame) {
    if (frame.payload.size() > kMaxPayload) {
        throw std::length_error("frame payload longer than the protocol allows");
    }
    const auto length = static_cast<uint16_t>(frame.payload.size());
    std::vector<uint8_t> bytes;
    bytes.reserve(kHeaderSize + frame.payload.size() + kTrailerSize);
    bytes.push_back(kStartOfFrame);
    bytes.push_back(static_cast<uint8_t>(length & 0xFF));
    bytes.push_back(static_cast<uint8_t>(length >> 8));
    bytes.push_back(frame.address);
    bytes.push_back(frame.command);
    bytes.push_back(frame.status);
    bytes.insert(bytes.end(), frame.payload.begin(), frame.payload.end());
    // Skips SOF, and must run before the CRC's own bytes are appended.
    const uint16_t crc = crc16(std::span(bytes).subspan(1));
    bytes.push_back(static_cast<uint8_t>(crc & 0xFF));
    bytes.push_back(static_cast<uint8_t>(crc >> 8));
    return bytes;
}

}  // namespace rr3036::protocol

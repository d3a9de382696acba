/*
 * Turns requests and replies into byte frames and back. A frame is the signature, the call byte, a
 * two-byte payload length and the payload, whose fields depend on the call. Each encode and its
 * decoder must list the same fields in the same order, as nothing in the payload names them. The
 * decoders keep no state between calls: they look at the bytes gathered so far and leave the
 * outcome at its default while a frame is still incomplete.
 */
#include "Wire.h"

#include <algorithm>

namespace rr3036::bridge::wire {

namespace {

// Little-endian writer of a frame, payload first, and bounds-checked reader of a payload.
class Writer {
  public:
    // Neither this nor block checks for room, so a message's fields must fit in kMaxReplyPayload.
    void u8(uint8_t value) { bytes_[size_++] = value; }
    void i32(int32_t value) {
        // Shifted as unsigned bits, lowest byte first: -2 becomes FE FF FF FF.
        const auto bits = static_cast<uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8) {
            u8(static_cast<uint8_t>(bits >> shift));
        }
    }
    void block(std::span<const uint8_t> values) {
        std::copy(values.begin(), values.end(), bytes_.begin() + static_cast<ptrdiff_t>(size_));
        size_ += values.size();
    }
    std::vector<uint8_t> frame(uint8_t callByte) {
        // size_ starts at kHeaderSize, so the header can be filled in last, once the payload's
        // length is known; 300 is stored as 2C 01.
        const size_t payloadSize = size_ - kHeaderSize;
        std::copy(kSignature.begin(), kSignature.end(), bytes_.begin());
        bytes_[3] = callByte;
        bytes_[4] = static_cast<uint8_t>(payloadSize);
        bytes_[5] = static_cast<uint8_t>(payloadSize >> 8);
        return {bytes_.begin(), bytes_.begin() + static_cast<ptrdiff_t>(size_)};
    }

  private:
    std::array<uint8_t, kHeaderSize + kMaxReplyPayload> bytes_{};
    size_t size_ = kHeaderSize;
};

class Reader {
  public:
    explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
    // Past the end this gives 0 and marks the reader as failed, so the decoders can read their
    // fields without checks and ask exact() once at the end.
    uint8_t u8() { return position_ < bytes_.size() ? bytes_[position_++] : fail(); }
    int32_t i32() {
        uint32_t bits = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            bits |= static_cast<uint32_t>(u8()) << shift;
        }
        return static_cast<int32_t>(bits);
    }
    void block(std::span<uint8_t> values) {
        for (uint8_t &value : values) {
            value = u8();
        }
    }
    // Every byte read, none missing and none left over.
    bool exact() const { return ok_ && position_ == bytes_.size(); }

  private:
    uint8_t fail() {
        ok_ = false;
        return 0;
    }
    std::span<const uint8_t> bytes_;
    size_t position_ = 0;
    bool ok_ = true;
};

struct Header {
    uint8_t callByte = 0;
    size_t payloadSize = 0;
};

bool startsWithSignature(std::span<const uint8_t> bytes) {
    // Only the bytes present are compared, so an empty or half-arrived signature passes and is not
    // taken for a bad one.
    const size_t compared = std::min(bytes.size(), kSignature.size());
    return std::equal(bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(compared),
                      kSignature.begin());
}

Header readHeader(std::span<const uint8_t> bytes) {
    // Needs at least kHeaderSize bytes, which both decoders check first. Length bytes 2C 01 give
    // 0x2C + 0x100 = 300.
    return {bytes[3], static_cast<size_t>(bytes[4]) | static_cast<size_t>(bytes[5]) << 8};
}

// Where the next possible signature starts after a bad one.
size_t nextSignature(std::span<const uint8_t> bytes) {
    // Searching from the second byte skips at least one, so decoding moves forward; with no match
    // the whole buffer is skipped. bytes must not be empty.
    const auto found = std::find(bytes.begin() + 1, bytes.end(), kSignature[0]);
    return static_cast<size_t>(found - bytes.begin());
}

bool knownCall(uint8_t callByte) {
    // A range test, so it relies on the Call values running without gaps from AutoOpenComPort to
    // CloseSpecComPort.
    return callByte >= static_cast<uint8_t>(Call::AutoOpenComPort) &&
           callByte <= static_cast<uint8_t>(Call::CloseSpecComPort);
}

}  // namespace

size_t Reply::recordBytes() const {
    // Records travel only with an inventory that was called and returned RR3036_OK: 3 tags take 3
    // * RR3036_RECORD_SIZE bytes. Other replies have none, whatever their tagCount.
    return call == Call::Inventory && status == HostStatus::Called && result == RR3036_OK
               ? size_t{tagCount} * RR3036_RECORD_SIZE
               : 0;
}

std::vector<uint8_t> encode(const Request &request) {
    Writer out;
    switch (request.call) {
        case Call::AutoOpenComPort:
        case Call::GetReaderInformation:
        case Call::OpenRf:
            out.u8(request.readerAddress);
            break;
        case Call::Inventory:
            out.u8(request.readerAddress);
            out.u8(request.inventoryMode);
            out.u8(request.inventoryOption);
            out.u8(request.tagCount);
            break;
        case Call::CloseSpecComPort:
            break;
    }
    // The port index ends the payload of every request; for CloseSpecComPort it is all there is.
    out.i32(request.portIndex);
    return out.frame(static_cast<uint8_t>(request.call));
}

std::vector<uint8_t> encode(const Reply &reply) {
    Writer out;
    out.u8(static_cast<uint8_t>(reply.status));
    out.i32(reply.result);
    if (reply.status == HostStatus::Called) {
        switch (reply.call) {
            case Call::AutoOpenComPort:
                out.u8(reply.readerAddress);
                out.i32(reply.portIndex);
                // Only the first 4 bytes of scratch belong to this call; GetReaderInformation
                // sends the whole of it.
                out.block(std::span(reply.scratch).first(4));
                break;
            case Call::GetReaderInformation:
                out.u8(reply.readerAddress);
                out.block(reply.scratch);
                break;
            case Call::OpenRf:
                out.u8(reply.readerAddress);
                break;
            case Call::Inventory:
                out.u8(reply.readerAddress);
                out.u8(reply.inventoryMode);
                out.u8(reply.inventoryOption);
                out.u8(reply.tagCount);
                out.block(std::span(reply.records).first(reply.recordBytes()));
                break;
            case Call::CloseSpecComPort:
                break;
        }
    }
    return out.frame(static_cast<uint8_t>(reply.call));
}

DecodedRequest decodeRequest(std::span<const uint8_t> bytes) {
    DecodedRequest decoded;
    if (bytes.empty()) {
        return decoded;
    }
    if (!startsWithSignature(bytes)) {
        decoded.outcome = Outcome::Malformed;
        decoded.consumed = nextSignature(bytes);
        return decoded;
    }
    if (bytes.size() < kHeaderSize) {
        return decoded;
    }
    const Header header = readHeader(bytes);
    // Set before the checks below, so a frame refused for its call or length still tells its call
    // byte and extent. consumed can then be more than the bytes that have arrived.
    decoded.framed = true;
    decoded.callByte = header.callByte;
    decoded.consumed = kHeaderSize + header.payloadSize;
    if (header.payloadSize > kMaxRequestPayload || !knownCall(header.callByte)) {
        decoded.outcome = Outcome::Malformed;
        return decoded;
    }
    if (bytes.size() < decoded.consumed) {
        return decoded;
    }
    Request &request = decoded.request;
    request.call = static_cast<Call>(header.callByte);
    Reader in(bytes.subspan(kHeaderSize, header.payloadSize));
    switch (request.call) {
        case Call::AutoOpenComPort:
        case Call::GetReaderInformation:
        case Call::OpenRf:
            request.readerAddress = in.u8();
            break;
        case Call::Inventory:
            request.readerAddress = in.u8();
            request.inventoryMode = in.u8();
            request.inventoryOption = in.u8();
            request.tagCount = in.u8();
            break;
        case Call::CloseSpecComPort:
            break;
    }
    request.portIndex = in.i32();
    decoded.outcome = in.exact() ? Outcome::Complete : Outcome::Malformed;
    return decoded;
}

DecodedReply decodeReply(std::span<const uint8_t> bytes, Call expected) {
    DecodedReply decoded;
    if (!startsWithSignature(bytes)) {
        decoded.outcome = Outcome::Malformed;
        return decoded;
    }
    if (bytes.size() < kHeaderSize) {
        return decoded;
    }
    const Header header = readHeader(bytes);
    // Unlike decodeRequest, this does not look for a later signature: a reply to another call is
    // refused with consumed left at its default.
    if (header.callByte != static_cast<uint8_t>(expected) ||
        header.payloadSize > kMaxReplyPayload) {
        decoded.outcome = Outcome::Malformed;
        return decoded;
    }
    decoded.consumed = kHeaderSize + header.payloadSize;
    if (bytes.size() < decoded.consumed) {
        return decoded;
    }
    Reply &reply = decoded.reply;
    reply.call = expected;
    Reader in(bytes.subspan(kHeaderSize, header.payloadSize));
    reply.status = static_cast<HostStatus>(in.u8());
    reply.result = in.i32();
    if (reply.status == HostStatus::Called) {
        switch (expected) {
            case Call::AutoOpenComPort:
                reply.readerAddress = in.u8();
                reply.portIndex = in.i32();
                in.block(std::span(reply.scratch).first(4));
                break;
            case Call::GetReaderInformation:
                reply.readerAddress = in.u8();
                in.block(reply.scratch);
                break;
            case Call::OpenRf:
                reply.readerAddress = in.u8();
                break;
            case Call::Inventory:
                reply.readerAddress = in.u8();
                reply.inventoryMode = in.u8();
                reply.inventoryOption = in.u8();
                reply.tagCount = in.u8();
                // recordBytes reads call, status, result and tagCount, so these must be set before
                // the records are read.
                in.block(std::span(reply.records).first(reply.recordBytes()));
                break;
            case Call::CloseSpecComPort:
                break;
        }
    }
    // The status byte was cast unchecked, so a value above FunctionMissing is turned away here,
    // even when the length fits.
    const bool knownStatus = reply.status <= HostStatus::FunctionMissing;
    decoded.outcome = knownStatus && in.exact() ? Outcome::Complete : Outcome::Malformed;
    return decoded;
}

Reply errorReply(Call call, HostStatus status) {
    Reply reply;
    reply.call = call;
    reply.status = status;
    // The result is the same whatever the status, so the status alone tells one error reply from
    // another.
    reply.result = RR3036_COMM_LOST;
    return reply;
}

}  // namespace rr3036::bridge::wire

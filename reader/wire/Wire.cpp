/*
 * Turns requests and replies into frames, a six-byte header and a little-endian payload, and back.
 * The call's facts decide which fields a payload holds, so the call must be set before its fields
 * are written or read. The decoders keep nothing between calls: they look at the front of the
 * bytes given and answer Incomplete until a whole frame is there, to be called again with more.
 */
#include "reader/wire/Wire.h"

#include <algorithm>

namespace rr3036::bridge::wire {

namespace {

// Little-endian writer of a frame, payload first, and bounds-checked reader of
// a payload: the same calls on each, so that one description of a message's
// fields (requestFields, replyFields) serves encoding and decoding.
class Writer {
  public:
    void u8(uint8_t value) { bytes_[size_++] = value; }
    void u8(HostStatus status) { u8(static_cast<uint8_t>(status)); }
    void i32(int32_t value) {
        const auto bits = static_cast<uint32_t>(value);
        // Low byte first: 0x01020304 goes out as 04 03 02 01.
        for (int shift = 0; shift < 32; shift += 8) {
            u8(static_cast<uint8_t>(bits >> shift));
        }
    }
    void block(std::span<const uint8_t> values) {
        std::copy(values.begin(), values.end(), bytes_.begin() + static_cast<ptrdiff_t>(size_));
        size_ += values.size();
    }
    // Called last, once the fields are written, since the header holds the payload's length: 300
    // bytes become 44 and 1, low byte first.
    std::vector<uint8_t> frame(uint8_t callByte) {
        const size_t payloadSize = size_ - kHeaderSize;
        std::copy(kSignature.begin(), kSignature.end(), bytes_.begin());
        bytes_[3] = callByte;
        bytes_[4] = static_cast<uint8_t>(payloadSize);
        bytes_[5] = static_cast<uint8_t>(payloadSize >> 8);
        return {bytes_.begin(), bytes_.begin() + static_cast<ptrdiff_t>(size_)};
    }

  private:
    // Writing checks no bounds; the size rests on the largest inventory reply: 1 for the status, 4
    // for the result, 1 for the address, 3 for mode, option and count, then the records.
    std::array<uint8_t, kHeaderSize + kMaxReplyPayload> bytes_{};
    // Starts past the header, leaving room for frame to fill in.
    size_t size_ = kHeaderSize;
};

class Reader {
  public:
    explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
    void u8(uint8_t &value) { value = next(); }
    void u8(HostStatus &status) { status = static_cast<HostStatus>(next()); }
    void i32(int32_t &value) {
        uint32_t bits = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            bits |= static_cast<uint32_t>(next()) << shift;
        }
        value = static_cast<int32_t>(bits);
    }
    void block(std::span<uint8_t> values) {
        for (uint8_t &value : values) {
            value = next();
        }
    }
    // Every byte read, none missing and none left over.
    bool exact() const { return ok_ && position_ == bytes_.size(); }

  private:
    // Past the end it gives zeros and remembers that it did, so the field functions run through
    // unchecked and exact settles the matter once at the end.
    uint8_t next() {
        if (position_ < bytes_.size()) {
            return bytes_[position_++];
        }
        ok_ = false;
        return 0;
    }
    std::span<const uint8_t> bytes_;
    size_t position_ = 0;
    bool ok_ = true;
};

// A request's payload (docs/reader-host.md, "Framing"); Message is Request or
// const Request.
template <typename Codec, typename Message>
void requestFields(Codec &codec, Message &request) {
    // Decides the length as well: an inventory takes 1 + 3 + 4 = 8 bytes, which is
    // kMaxRequestPayload, and CloseSpecComPort only the 4 of the port index.
    const CallFacts facts = callFacts(request.call);
    if (facts.address) {
        codec.u8(request.readerAddress);
    }
    if (facts.inventory) {
        codec.u8(request.inventoryMode);
        codec.u8(request.inventoryOption);
        codec.u8(request.tagCount);
    }
    codec.i32(request.portIndex);
}

// A reply's payload. Decoding fills the fields in this order, so the status,
// the result and the count are known before what depends on them.
template <typename Codec, typename Message>
void replyFields(Codec &codec, Message &reply) {
    codec.u8(reply.status);
    codec.i32(reply.result);
    // A function that was not called left no values, so such a reply's payload is 5 bytes whatever
    // the call.
    if (reply.status != HostStatus::Called) {
        return;
    }
    const CallFacts facts = callFacts(reply.call);
    if (facts.address) {
        codec.u8(reply.readerAddress);
    }
    if (facts.portBack) {
        codec.i32(reply.portIndex);
    }
    // Writes or reads nothing for a call whose scratchBack is 0; AutoOpenComPort uses the first 4
    // bytes of the area.
    codec.block(std::span(reply.scratch).first(facts.scratchBack));
    if (facts.inventory) {
        codec.u8(reply.inventoryMode);
        codec.u8(reply.inventoryOption);
        codec.u8(reply.tagCount);
        codec.block(std::span(reply.records).first(reply.recordBytes()));
    }
}

struct Header {
    uint8_t callByte = 0;
    size_t payloadSize = 0;
};

bool startsWithSignature(std::span<const uint8_t> bytes) {
    // Compares only what has arrived, so a lone 'R' passes as a signature still to be completed,
    // and so does an empty stream.
    const size_t compared = std::min(bytes.size(), kSignature.size());
    return std::equal(bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(compared),
                      kSignature.begin());
}

// Needs kHeaderSize bytes; both decoders check that first.
Header readHeader(std::span<const uint8_t> bytes) {
    return {bytes[3], static_cast<size_t>(bytes[4]) | static_cast<size_t>(bytes[5]) << 8};
}

// Where the next possible signature starts after a bad one.
size_t nextSignature(std::span<const uint8_t> bytes) {
    // Searches from the second byte, so at least one is dropped and the stream moves on: "RXRH"
    // gives 2, and bytes with no further 'R' are dropped whole. The bytes must not be empty.
    const auto found = std::find(bytes.begin() + 1, bytes.end(), kSignature[0]);
    return static_cast<size_t>(found - bytes.begin());
}

bool knownCall(uint8_t callByte) {
    return callRow(Call{callByte}) < kCalls.size();
}

}  // namespace

size_t Reply::recordBytes() const {
    // Reads status, result and tagCount, which replyFields has filled by the time it asks. With
    // any other result tagCount still travels, but no records follow it.
    return call == Call::Inventory && status == HostStatus::Called && result == RR3036_OK
               ? size_t{tagCount} * RR3036_RECORD_SIZE
               : 0;
}

std::vector<uint8_t> encode(const Request &request) {
    Writer out;
    requestFields(out, request);
    return out.frame(static_cast<uint8_t>(request.call));
}

std::vector<uint8_t> encode(const Reply &reply) {
    Writer out;
    replyFields(out, reply);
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
    // Set before the header is judged, so a refused request still tells which call byte it carried
    // and how long its frame is.
    decoded.framed = true;
    decoded.callByte = header.callByte;
    decoded.consumed = kHeaderSize + header.payloadSize;
    // Judged on the header alone, so an oversized payload is refused without waiting for it to
    // arrive.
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
    requestFields(in, request);
    // The length must fit the call exactly: OpenRf takes 5 bytes, address and port index, so 4 or
    // 6 are malformed. consumed spans the frame either way, and the next request starts right
    // after it.
    decoded.outcome = in.exact() ? Outcome::Complete : Outcome::Malformed;
    return decoded;
}

DecodedReply decodeReply(std::span<const uint8_t> bytes, Call expected) {
    DecodedReply decoded;
    // On a wrong signature or header consumed stays 0: unlike decodeRequest, this offers no place
    // to resume.
    if (!startsWithSignature(bytes)) {
        decoded.outcome = Outcome::Malformed;
        return decoded;
    }
    if (bytes.size() < kHeaderSize) {
        return decoded;
    }
    const Header header = readHeader(bytes);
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
    replyFields(in, reply);
    // An unknown status with a 5-byte payload would pass exact, as replyFields stops after the
    // result. The comparison relies on FunctionMissing being the highest status.
    const bool knownStatus = reply.status <= HostStatus::FunctionMissing;
    decoded.outcome = knownStatus && in.exact() ? Outcome::Complete : Outcome::Malformed;
    return decoded;
}

Reply errorReply(Call call, HostStatus status) {
    Reply reply;
    reply.call = call;
    reply.status = status;
    reply.result = RR3036_COMM_LOST;
    return reply;
}

}  // namespace rr3036::bridge::wire

// libFuzzer target: the host's framing as the host reads it from a client
// (requests) and as the client reads it from a host that runs vendor code
// (replies). A message decoded whole encodes to the very bytes it took.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "reader/wire/Wire.h"
#include "tests/support/FuzzInput.h"

namespace {

using tavik::fuzz::require;

using namespace rr3036::bridge::wire;

bool sameBytes(const std::vector<uint8_t> &encoded, std::span<const uint8_t> consumed) {
    return std::equal(encoded.begin(), encoded.end(), consumed.begin(), consumed.end());
}

// As the host does: each request in turn, a malformed one skipped.
void readRequests(std::span<const uint8_t> stream) {
    while (!stream.empty()) {
        const DecodedRequest decoded = decodeRequest(stream);
        if (decoded.outcome == Outcome::Incomplete) {
            require(!decoded.framed || decoded.consumed > stream.size());
            return;
        }
        require(decoded.consumed > 0);
        if (decoded.outcome == Outcome::Complete) {
            require(decoded.framed && decoded.consumed <= stream.size());
            require(decoded.callByte == static_cast<uint8_t>(decoded.request.call));
            require(sameBytes(encode(decoded.request), stream.first(decoded.consumed)));
        }
        if (decoded.consumed >= stream.size()) return;
        stream = stream.subspan(decoded.consumed);
    }
}

// As the client does: the reply to the call it made, then the next call's.
void readReplies(Call expected, std::span<const uint8_t> stream) {
    while (!stream.empty()) {
        const DecodedReply decoded = decodeReply(stream, expected);
        if (decoded.outcome != Outcome::Complete) return;
        require(decoded.consumed >= kHeaderSize && decoded.consumed <= stream.size());
        require(decoded.reply.call == expected);
        require(decoded.reply.recordBytes() <= kMaxRecordBytes);
        require(sameBytes(encode(decoded.reply), stream.first(decoded.consumed)));
        stream = stream.subspan(decoded.consumed);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size == 0) return 0;
    // The first byte: which way, and for replies the call they answer.
    const std::span<const uint8_t> stream(data + 1, size - 1);
    const uint8_t way = data[0] % 6;
    if (way == 0) {
        readRequests(stream);
    } else {
        readReplies(static_cast<Call>(way), stream);
    }
    return 0;
}

#pragma once

// The framing between the bridge client and rr3036-host (docs/reader-host.md).
// Portable: no OS calls, so host, client and tests share it.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <span>
#include <vector>

#include "reader/include/cRR3036_Head.h"

namespace rr3036::bridge::wire {

inline constexpr std::array<uint8_t, 3> kSignature{'R', 'H', 1};  // magic "RH", version 1
inline constexpr size_t kHeaderSize = 6;  // signature, call, payload length (16 bits)
inline constexpr size_t kMaxRequestPayload = 8;
inline constexpr size_t kMaxRecordBytes = RR3036_MAX_TAGS * RR3036_RECORD_SIZE;
inline constexpr size_t kMaxReplyPayload = 1 + 4 + 4 + kMaxRecordBytes;

// The scratch areas the host passes, back to back in Reply::scratch:
// AutoOpenComPort's one, and GetReaderInformation's four.
inline constexpr size_t kOpenScratchSize = 4;
inline constexpr std::array<size_t, 4> kInformationScratchSizes = {6, 1, 6, 1};
inline constexpr size_t kScratchSize =
    std::accumulate(kInformationScratchSizes.begin(), kInformationScratchSizes.end(), size_t{0});

// Where each of GetReaderInformation's scratch areas starts in `scratch`.
template <typename Byte>
std::array<Byte *, 4> informationScratchAreas(Byte *scratch) {
    std::array<Byte *, 4> areas{};
    for (size_t area = 0; area < areas.size(); ++area) {
        areas[area] = scratch;
        scratch += kInformationScratchSizes[area];
    }
    return areas;
}

enum class Call : uint8_t {
    AutoOpenComPort = 1,
    GetReaderInformation = 2,
    OpenRf = 3,
    Inventory = 4,
    CloseSpecComPort = 5,
};

// Which of CallBounds.h's bounds a call has; None for a byte that is no call.
enum class Bound : uint8_t { None, Open, Command, Inventory, Close };

// What a call's request and reply carry besides the port index that ends every
// request and the status and result that start every reply, and its bound.
struct CallFacts {
    Call call{};
    bool address = false;  // readerAddress, there and back
    // inventoryMode, inventoryOption and tagCount there and back, the records back
    bool inventory = false;
    bool portBack = false;   // portIndex back
    size_t scratchBack = 0;  // the first bytes of Reply::scratch, back
    Bound bound = Bound::None;
};

// The five calls, in the order of vendor::ReaderFunctions, which names them.
inline constexpr std::array<CallFacts, 5> kCalls = {{
    {.call = Call::AutoOpenComPort,
     .address = true,
     .portBack = true,
     .scratchBack = kOpenScratchSize,
     .bound = Bound::Open},
    {.call = Call::GetReaderInformation,
     .address = true,
     .scratchBack = kScratchSize,
     .bound = Bound::Command},
    {.call = Call::OpenRf, .address = true, .bound = Bound::Command},
    {.call = Call::Inventory, .address = true, .inventory = true, .bound = Bound::Inventory},
    {.call = Call::CloseSpecComPort, .bound = Bound::Close},
}};

// Where `call` is in kCalls; kCalls.size() for a byte that is no call.
constexpr size_t callRow(Call call) {
    return static_cast<size_t>(std::ranges::find(kCalls, call, &CallFacts::call) - kCalls.begin());
}

// A byte that is no call carries nothing.
constexpr CallFacts callFacts(Call call) {
    const size_t row = callRow(call);
    return row < kCalls.size() ? kCalls[row] : CallFacts{.call = call};
}

// Whether the host called the function, and if not why.
enum class HostStatus : uint8_t {
    Called = 0,
    MalformedRequest = 1,  // bad signature, unknown call, wrong or oversized length
    LibraryMissing = 2,    // the DLL could not be loaded
    FunctionMissing = 3,   // the DLL lacks the function
};

// The values a call passes in; each call uses its own subset.
struct Request {
    Call call = Call::AutoOpenComPort;
    uint8_t readerAddress = 0;
    int32_t portIndex = 0;
    uint8_t inventoryMode = 0;
    uint8_t inventoryOption = 0;
    uint8_t tagCount = 0;

    bool operator==(const Request &) const = default;
};

// What the call left: the result and the by-reference values. Records are
// carried only for an inventory with result 0: tagCount of them.
struct Reply {
    Call call = Call::AutoOpenComPort;
    HostStatus status = HostStatus::Called;
    int32_t result = RR3036_COMM_LOST;
    uint8_t readerAddress = 0;
    int32_t portIndex = 0;
    std::array<uint8_t, kScratchSize> scratch{};
    uint8_t inventoryMode = 0;
    uint8_t inventoryOption = 0;
    uint8_t tagCount = 0;
    std::array<uint8_t, kMaxRecordBytes> records{};

    size_t recordBytes() const;
    bool operator==(const Reply &) const = default;
};

std::vector<uint8_t> encode(const Request &request);
std::vector<uint8_t> encode(const Reply &reply);

enum class Outcome { Incomplete, Complete, Malformed };

struct DecodedRequest {
    Outcome outcome = Outcome::Incomplete;
    // Bytes to drop from the stream's front; after a malformed request it may
    // exceed what has arrived (the rest of an oversized payload).
    size_t consumed = 0;
    // A header was read: false for bytes that do not start with the signature.
    bool framed = false;
    uint8_t callByte = 0;  // as sent, for the error reply
    Request request;
};

// Decodes the request at the front of a stream. A stream that does not start
// with the signature is malformed up to the next possible signature.
DecodedRequest decodeRequest(std::span<const uint8_t> bytes);

struct DecodedReply {
    Outcome outcome = Outcome::Incomplete;
    size_t consumed = 0;
    Reply reply;
};

// Decodes the reply to `expected` at the front of a stream; anything else
// there (another call, a wrong length, a record count that disagrees) is
// malformed.
DecodedReply decodeReply(std::span<const uint8_t> bytes, Call expected);

// The reply a host gives when it could not call the function.
Reply errorReply(Call call, HostStatus status);

}  // namespace rr3036::bridge::wire

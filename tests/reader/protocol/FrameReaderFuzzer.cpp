// libFuzzer target: the frame reader on arbitrary input, fed in arbitrary pieces.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "reader/protocol/FrameEncoder.h"
#include "reader/protocol/FrameReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size == 0) {
        return 0;
    }
    // The first byte sets the piece size, so that frames split anywhere.
    const size_t piece = data[0] % 64 + 1;
    const std::span input(data + 1, size - 1);
    rr3036::protocol::FrameReader reader;
    for (size_t at = 0; at < input.size(); at += piece) {
        reader.feed(input.subspan(at, std::min(piece, input.size() - at)));
        while (auto frame = reader.next()) {
            // A decoded frame must be one that was really on the line.
            if (frame->payload.size() > rr3036::protocol::kMaxPayload) {
                std::abort();
            }
            const auto bytes = rr3036::protocol::encodeFrame(*frame);
            if (std::search(input.begin(), input.end(), bytes.begin(), bytes.end()) ==
                input.end()) {
                std::abort();
            }
        }
    }
    return 0;
}

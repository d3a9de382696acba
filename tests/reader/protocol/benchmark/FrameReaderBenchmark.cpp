// The frame reader fed a byte at a time, as a slow line delivers: its time per
// byte on the noise that costs it most (a start byte every three bytes, each
// announcing a frame near the largest, so as many undecided candidates as a
// stream can hold) against replies without noise, and on that noise twice as
// long. Prints the ratios; the second is 1 while the time stays linear.
#include <algorithm>
#include <chrono>
#include <iostream>
#include <random>
#include <span>
#include <vector>

#include "reader/protocol/FrameEncoder.h"
#include "reader/protocol/FrameReader.h"

namespace {

using namespace rr3036::protocol;

// Back-to-back inventory replies with four tags.
std::vector<uint8_t> replies(size_t bytes) {
    std::mt19937 random(1);
    std::vector<uint8_t> stream;
    while (stream.size() < bytes) {
        Frame reply{.address = 0, .command = 0x01, .status = 0, .payload = {4}};
        for (int byte = 0; byte < 4 * 9; ++byte) {
            reply.payload.push_back(static_cast<uint8_t>(random()));
        }
        const std::vector<uint8_t> frame = encodeFrame(reply);
        stream.insert(stream.end(), frame.begin(), frame.end());
    }
    return stream;
}

std::vector<uint8_t> densestNoise(size_t bytes) {
    std::mt19937 random(2);
    std::vector<uint8_t> stream;
    while (stream.size() < bytes) {
        const size_t length = kMaxPayload - random() % 800;
        stream.insert(stream.end(), {kStartOfFrame, static_cast<uint8_t>(length),
                                     static_cast<uint8_t>(length >> 8)});
    }
    return stream;
}

// The best of three runs.
double nanosecondsPerByte(const std::vector<uint8_t> &stream) {
    double best = 0;
    for (int run = 0; run < 3; ++run) {
        const auto start = std::chrono::steady_clock::now();
        FrameReader reader;
        for (size_t at = 0; at < stream.size(); ++at) {
            reader.feed(std::span(stream).subspan(at, 1));
            while (reader.next()) {
            }
        }
        const std::chrono::duration<double, std::nano> took =
            std::chrono::steady_clock::now() - start;
        const double perByte = took.count() / static_cast<double>(stream.size());
        best = run == 0 ? perByte : std::min(best, perByte);
    }
    return best;
}

}  // namespace

int main() {
    constexpr size_t kBytes = 200'000;
    const double clean = nanosecondsPerByte(replies(kBytes));
    const double noise = nanosecondsPerByte(densestNoise(kBytes));
    const double longerNoise = nanosecondsPerByte(densestNoise(2 * kBytes));
    std::cout << "densest noise / replies, per byte: " << noise / clean << " x\n"
              << "densest noise twice as long / densest noise, per byte: " << longerNoise / noise
              << " x (1: linear)" << std::endl;
    return 0;
}

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The tag records the fake reader DLL reports: tag i has DSFID i and a UID
// that differs in every byte from its neighbours', so a shifted or cut
// record shows.
inline std::array<uint8_t, 9> fakeRecord(size_t tag) {
    const auto i = static_cast<uint8_t>(tag);
    return {i,
            0xE0,
            0x04,
            i,
            static_cast<uint8_t>(i ^ 0x5A),
            static_cast<uint8_t>(i + 1),
            static_cast<uint8_t>(i * 3),
            static_cast<uint8_t>(~i),
            0x7E};
}

// What the fake DLL writes into the rest of the inventory buffer, which the
// bridge must not hand on.
inline constexpr uint8_t kFakeBufferFill = 0xEE;

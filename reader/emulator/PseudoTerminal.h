#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace rr3036::emulator {

// The emulator's end of a pseudo-terminal. The emulator keeps the slave side
// open itself, so that a host closing its side neither hangs the line up nor
// makes the device disappear: the next open finds it as before.
class PseudoTerminal {
  public:
    // Throws std::system_error when no pseudo-terminal can be had.
    PseudoTerminal();
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal &) = delete;
    PseudoTerminal &operator=(const PseudoTerminal &) = delete;

    // The slave's device path, for the host to open.
    const std::string &path() const { return path_; }
    // The master's descriptor, non-blocking, for poll().
    int fd() const { return master_; }

    // What the host sent; empty when nothing is waiting.
    std::span<const uint8_t> read(std::span<uint8_t> buffer);
    // Writes as much as the line takes now; the count.
    size_t write(std::span<const uint8_t> bytes);

  private:
    int master_ = -1;
    int slave_ = -1;
    std::string path_;
};

}  // namespace rr3036::emulator

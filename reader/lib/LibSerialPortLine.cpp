/*
 * Opens a serial port through libserialport and serves it as a SerialLine with deadlines.
 * openLibSerialPortLine finds the port, opens it and claims its descriptor before a
 * LibSerialPortLine takes over both; that object's destructor undoes the claim and the opening.
 * Reads and writes turn their deadline into a timeout just before the blocking call.
 */
#include "LibSerialPortLine.h"

#include <libserialport.h>

#include <algorithm>
#include <cerrno>

#include "ExclusiveAccess.h"
#include "LineSettings.h"

namespace rr3036 {
namespace {

// libserialport takes whole milliseconds and reads 0 as "wait for ever".
unsigned int millisecondsUntil(Clock::time_point deadline) {
    // Rounded up, so 0.3 ms left becomes 1 and not 0. A deadline already past gives a negative
    // count, raised to 0, which callers must answer with TimedOut and not pass on.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    return static_cast<unsigned int>(std::max<long long>(left.count(), 0));
}

struct PortDeleter {
    void operator()(sp_port *port) const { sp_free_port(port); }
};
using PortHandle = std::unique_ptr<sp_port, PortDeleter>;

PortHandle portByName(const std::string &name) {
    sp_port *port = nullptr;
    if (sp_get_port_by_name(name.c_str(), &port) != SP_OK) {
        return nullptr;
    }
    return PortHandle(port);
}

class LibSerialPortLine final : public SerialLine {
  public:
    LibSerialPortLine(PortHandle port, int fd) : port_(std::move(port)), fd_(fd) {}
    ~LibSerialPortLine() override {
        // The claim is lifted while the descriptor is still open; sp_close closes it, and the
        // deleter of port_ frees the structure last.
        releaseExclusive(fd_);
        sp_close(port_.get());
    }
    LibSerialPortLine(const LibSerialPortLine &) = delete;
    LibSerialPortLine &operator=(const LibSerialPortLine &) = delete;

    Io write(std::span<const uint8_t> bytes, Clock::time_point deadline) override {
        const unsigned int timeout = millisecondsUntil(deadline);
        if (timeout == 0) {
            return Io::TimedOut;
        }
        // libserialport returns byte counts through its error enum: take them as int.
        const int written =
            static_cast<int>(sp_blocking_write(port_.get(), bytes.data(), bytes.size(), timeout));
        if (written < 0) {
            return Io::Failed;
        }
        // A short count means the time ran out: 3 of 5 bytes sent is TimedOut, and the caller does
        // not learn how many went out.
        return static_cast<size_t>(written) == bytes.size() ? Io::Ok : Io::TimedOut;
    }

    Io readSome(std::span<uint8_t> buffer, size_t &received, Clock::time_point deadline) override {
        received = 0;
        const unsigned int timeout = millisecondsUntil(deadline);
        if (timeout == 0) {
            return Io::TimedOut;
        }
        // Returns as soon as some bytes are there, so received may be less than the buffer holds.
        const int got = static_cast<int>(
            sp_blocking_read_next(port_.get(), buffer.data(), buffer.size(), timeout));
        if (got < 0) {
            return Io::Failed;
        }
        received = static_cast<size_t>(got);
        return got == 0 ? Io::TimedOut : Io::Ok;
    }

    void discardInput() override { sp_flush(port_.get(), SP_BUF_INPUT); }

  private:
    PortHandle port_;
    int fd_;
};

bool applyLineSettings(sp_port *port) {
    return sp_set_baudrate(port, kBaudRate) == SP_OK && sp_set_bits(port, 8) == SP_OK &&
           sp_set_parity(port, SP_PARITY_NONE) == SP_OK && sp_set_stopbits(port, 1) == SP_OK &&
           sp_set_flowcontrol(port, SP_FLOWCONTROL_NONE) == SP_OK;
}

}  // namespace

bool libSerialPortKnows(const std::string &name) {
    return portByName(name) != nullptr;
}

std::unique_ptr<SerialLine> openLibSerialPortLine(const std::string &name, OpenFailure &failure) {
    failure = OpenFailure::Unavailable;
    PortHandle port = portByName(name);
    if (!port) {
        return nullptr;
    }
    if (sp_open(port.get(), SP_MODE_READ_WRITE) != SP_OK) {
        if (sp_last_error_code() == EBUSY) {
            failure = OpenFailure::InUse;
        }
        return nullptr;
    }
    int fd = -1;
    // No line object exists yet and PortHandle only frees, so the port is closed by hand here. An
    // fd still at -1 means no descriptor was had; otherwise the claim failed.
    if (sp_get_port_handle(port.get(), &fd) != SP_OK || !claimExclusive(fd)) {
        sp_close(port.get());
        failure = fd < 0 ? OpenFailure::Unavailable : OpenFailure::InUse;
        return nullptr;
    }
    // Kept because port is moved from on the next line; the pointer stays valid as long as line
    // lives.
    sp_port *raw = port.get();
    auto line = std::make_unique<LibSerialPortLine>(std::move(port), fd);
    if (!applyLineSettings(raw)) {
        return nullptr;
    }
    sp_flush(raw, SP_BUF_BOTH);
    failure = OpenFailure::None;
    return line;
}

}  // namespace rr3036

// The serial line on POSIX systems: system ports and pseudo-terminals alike,
// through termios.
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "reader/lib/PosixExclusiveAccess.h"
#include "reader/lib/SerialLine.h"
#include "reader/protocol/LineSettings.h"

namespace rr3036 {
namespace {

using protocol::kLineSettings;

static_assert(kLineSettings.baudRate == 57600, "the termios speed constant below must match");
static_assert(kLineSettings.dataBits == 8 && !kLineSettings.parityBit &&
                  kLineSettings.stopBits == 1 && !kLineSettings.flowControl,
              "the termios flags below must match");

enum class Wait { Ready, TimedOut, Failed };

// Polls until the descriptor is ready or the deadline passes. The time left is worked out anew in
// each round, so a signal that interrupts poll does not start the wait afresh.
Wait waitFor(int fd, short events, Clock::time_point deadline) {
    for (;;) {
        pollfd entry{.fd = fd, .events = events, .revents = 0};
        const int ready = poll(&entry, 1, static_cast<int>(timeLeftUntil(deadline).count()));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready < 0) {
            return Wait::Failed;
        }
        if (ready == 0) {
            return Wait::TimedOut;
        }
        // Tested before any hang-up: with POLLIN and POLLHUP both set the answer is Ready, so
        // bytes that came before the hang-up can still be read.
        if ((entry.revents & events) != 0) {
            return Wait::Ready;
        }
        return Wait::Failed;  // hang-up or error without data
    }
}

// Owns a non-blocking descriptor: write and readSome try the system call first and wait in poll
// only when it moved nothing.
class TermiosLine final : public SerialLine {
  public:
    explicit TermiosLine(int fd) : fd_(fd) {}
    ~TermiosLine() override {
        releaseExclusive(fd_);
        close(fd_);
    }
    TermiosLine(const TermiosLine &) = delete;
    TermiosLine &operator=(const TermiosLine &) = delete;

    Io write(std::span<const uint8_t> bytes, Clock::time_point deadline) override {
        while (!bytes.empty()) {
            const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
            if (written > 0) {
                // Only the unsent rest stays in the span: after 3 of 5 bytes, 2 are left for the
                // next round.
                bytes = bytes.subspan(static_cast<size_t>(written));
                continue;
            }
            if (written < 0 && errno != EAGAIN && errno != EINTR) {
                return Io::Failed;
            }
            const Wait wait = waitFor(fd_, POLLOUT, deadline);
            if (wait != Wait::Ready) {
                return wait == Wait::TimedOut ? Io::TimedOut : Io::Failed;
            }
        }
        return Io::Ok;
    }

    Io readSome(std::span<uint8_t> buffer, size_t &received, Clock::time_point deadline) override {
        received = 0;
        for (;;) {
            // A line that keeps sending must not hold the caller past its deadline.
            if (Clock::now() >= deadline) {
                return Io::TimedOut;
            }
            const ssize_t got = ::read(fd_, buffer.data(), buffer.size());
            if (got > 0) {
                received = static_cast<size_t>(got);
                return Io::Ok;
            }
            if (got == 0 || (errno != EAGAIN && errno != EINTR)) {
                return Io::Failed;  // end of file: the other side hung up
            }
            const Wait wait = waitFor(fd_, POLLIN, deadline);
            if (wait != Wait::Ready) {
                return wait == Wait::TimedOut ? Io::TimedOut : Io::Failed;
            }
        }
    }

    void discardInput() override { tcflush(fd_, TCIFLUSH); }

  private:
    int fd_;
};

bool applyLineSettings(int fd) {
    termios settings{};
    // Fails on a descriptor that is no terminal, such as a regular file; openSerialLine then
    // reports NotSerial.
    if (tcgetattr(fd, &settings) != 0) {
        return false;
    }
    cfmakeraw(&settings);
    // CSIZE is a mask over the size bits and must be cleared before CS8 is set. Clearing CSTOPB
    // gives one stop bit.
    settings.c_cflag &= ~static_cast<tcflag_t>(CSIZE | CSTOPB | CRTSCTS | PARENB);
    // CLOCAL makes the line ignore the modem control signals, so a missing carrier does not count
    // as a hang-up; CREAD turns the receiver on.
    settings.c_cflag |= CLOCAL | CREAD | CS8;
    settings.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
    // VMIN 1 so that a non-blocking read with nothing there says EAGAIN, and 0
    // is left to mean a hang-up.
    settings.c_cc[VMIN] = 1;
    settings.c_cc[VTIME] = 0;
    cfsetispeed(&settings, B57600);
    cfsetospeed(&settings, B57600);
    return tcsetattr(fd, TCSANOW, &settings) == 0;
}

// Takes the errno of open. EBUSY is what open gives when another opener has set TIOCEXCL.
OpenFailure failureOfOpen(int error) {
    switch (error) {
        case EBUSY:
            return OpenFailure::InUse;
        case ENOENT:
        case ENODEV:
        case ENXIO:
        case ENOTDIR:
            return OpenFailure::Absent;
        case EACCES:
        case EPERM:
            return OpenFailure::NoPermission;
        default:
            return OpenFailure::NotSerial;
    }
}

}  // namespace

std::unique_ptr<SerialLine> openSerialLine(const std::string &path, OpenFailure &failure) {
    // O_NONBLOCK keeps open from waiting for a carrier and makes reads and writes return EAGAIN,
    // on which the deadlines rest. O_NOCTTY keeps the device from becoming the controlling
    // terminal. O_CLOEXEC keeps the descriptor, and the flock with it, from programs this process
    // starts.
    const int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        failure = failureOfOpen(errno);
        return nullptr;
    }
    if (!claimExclusive(fd)) {
        close(fd);
        failure = OpenFailure::InUse;
        return nullptr;
    }
    // From here the line owns fd, so the failing return below releases and closes it through the
    // destructor.
    auto line = std::make_unique<TermiosLine>(fd);
    if (!applyLineSettings(fd)) {
        failure = OpenFailure::NotSerial;
        return nullptr;
    }
    // Drops what was queued in either direction before the settings applied, so old bytes are not
    // taken for a reply.
    tcflush(fd, TCIOFLUSH);
    failure = OpenFailure::None;
    return line;
}

}  // namespace rr3036

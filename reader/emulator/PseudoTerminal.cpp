/*
 * Opens a pseudo-terminal pair and moves bytes over its master side without blocking. The
 * constructor either finishes with both descriptors open or closes what it opened and throws.
 */
#include "reader/emulator/PseudoTerminal.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

namespace rr3036::emulator {
namespace {

// Reads errno, so nothing that may change it can come between the failed call and this one.
[[noreturn]] void fail(const char *what) {
    throw std::system_error(errno, std::generic_category(), what);
}

}  // namespace

PseudoTerminal::PseudoTerminal() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0) {
        fail("posix_openpt");
    }
    const char *name = nullptr;
    if (grantpt(master_) != 0 || unlockpt(master_) != 0 || (name = ptsname(master_)) == nullptr) {
        // The destructor doesn't run when a constructor throws, so the master is closed by hand;
        // close() may overwrite errno, hence the saved copy.
        const int saved = errno;
        close(master_);
        errno = saved;
        fail("pseudo-terminal setup");
    }
    // Copied, as ptsname() returns a buffer that a later call may overwrite.
    path_ = name;
    slave_ = open(path_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave_ < 0) {
        const int saved = errno;
        close(master_);
        errno = saved;
        fail("open pseudo-terminal slave");
    }
    // Raw from the start: a cooked line would echo the answers back as requests.
    termios settings{};
    tcgetattr(slave_, &settings);
    cfmakeraw(&settings);
    tcsetattr(slave_, TCSANOW, &settings);
    // The event loop reads until nothing is left, which would hang on a blocking master.
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
}

PseudoTerminal::~PseudoTerminal() {
    close(master_);
    close(slave_);
}

std::span<const uint8_t> PseudoTerminal::read(std::span<uint8_t> buffer) {
    const ssize_t got = ::read(master_, buffer.data(), buffer.size());
    return buffer.first(got > 0 ? static_cast<size_t>(got) : 0);
}

// A full line and an error both count as 0 bytes written, so the caller keeps its bytes queued.
size_t PseudoTerminal::write(std::span<const uint8_t> bytes) {
    const ssize_t written = ::write(master_, bytes.data(), bytes.size());
    return written > 0 ? static_cast<size_t>(written) : 0;
}

}  // namespace rr3036::emulator

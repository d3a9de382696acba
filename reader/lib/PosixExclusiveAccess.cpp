/*
 * Holds a serial device for one opener; flock alone decides whether the claim succeeds.
 */
#include "reader/lib/PosixExclusiveAccess.h"

#include <sys/file.h>
#include <sys/ioctl.h>

namespace rr3036 {

bool claimExclusive(int fd) {
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        return false;
    }
    ioctl(fd, TIOCEXCL);
    return true;
}

void releaseExclusive(int fd) {
    ioctl(fd, TIOCNXCL);
}

}  // namespace rr3036

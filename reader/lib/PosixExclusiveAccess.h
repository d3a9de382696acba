#pragma once

namespace rr3036 {

// Claims an open serial device for this file description: an flock that every
// other opener's claim fails on (root included), and TIOCEXCL so that plain
// opens by other users fail. False when another opener holds the device.
bool claimExclusive(int fd);

// Lifts TIOCEXCL before the descriptor is closed; the device may stay open in
// another process (a pseudo-terminal's owner does), which would keep it set.
void releaseExclusive(int fd);

}  // namespace rr3036

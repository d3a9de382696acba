// pty-echo REQUEST_BYTES REPLY_BYTES: the least a peer on a pseudo-terminal can
// do. Prints "port PATH", then answers every REQUEST_BYTES bytes it receives
// with REPLY_BYTES bytes, until its standard input ends.
#include <poll.h>
#include <unistd.h>

#include <array>
#include <iostream>
#include <string>
#include <vector>

#include "PseudoTerminal.h"

int main(int argc, char **argv) {
    if (argc != 3) {
        std::cerr << "usage: pty-echo REQUEST_BYTES REPLY_BYTES" << std::endl;
        return 2;
    }
    const size_t request = std::stoul(argv[1]);
    const std::vector<uint8_t> reply(std::stoul(argv[2]), 0x5A);
    rr3036::emulator::PseudoTerminal line;
    std::cout << "port " << line.path() << std::endl;

    size_t received = 0;
    std::array<uint8_t, 4096> buffer{};
    for (;;) {
        std::array<pollfd, 2> fds{{{.fd = STDIN_FILENO, .events = POLLIN, .revents = 0},
                                   {.fd = line.fd(), .events = POLLIN, .revents = 0}}};
        poll(fds.data(), fds.size(), -1);
        if (fds[0].revents != 0) {
            return 0;  // standard input ended: the benchmark is done
        }
        received += line.read(buffer).size();
        for (; received >= request; received -= request) {
            for (size_t sent = 0; sent < reply.size();) {
                sent += line.write(std::span(reply).subspan(sent));
            }
        }
    }
}

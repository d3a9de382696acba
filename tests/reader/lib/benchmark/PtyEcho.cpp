// pty-echo REQUEST_BYTES REPLY_BYTES: the least a peer on a pseudo-terminal can
// do. Prints "port PATH", then answers every REQUEST_BYTES bytes it receives
// with REPLY_BYTES bytes, paced like the emulator's replies, until its
// standard input ends.
#include <poll.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <iostream>
#include <string>
#include <vector>

#include "reader/emulator/PacedOutput.h"
#include "reader/emulator/PseudoTerminal.h"

int main(int argc, char **argv) {
    using rr3036::emulator::PacedOutput;
    if (argc != 3) {
        std::cerr << "usage: pty-echo REQUEST_BYTES REPLY_BYTES" << std::endl;
        return 2;
    }
    const size_t request = std::stoul(argv[1]);
    const std::vector<uint8_t> reply(std::stoul(argv[2]), 0x5A);
    rr3036::emulator::PseudoTerminal line;
    std::cout << "port " << line.path() << std::endl;

    PacedOutput output;
    size_t received = 0;
    std::array<uint8_t, 4096> buffer{};
    for (;;) {
        int timeoutMs = -1;
        if (const auto due = output.nextDue()) {
            const auto left =
                std::chrono::ceil<std::chrono::milliseconds>(*due - PacedOutput::Clock::now());
            timeoutMs = static_cast<int>(std::max<long long>(left.count(), 0));
        }
        std::array<pollfd, 2> fds{{{.fd = STDIN_FILENO, .events = POLLIN, .revents = 0},
                                   {.fd = line.fd(), .events = POLLIN, .revents = 0}}};
        poll(fds.data(), fds.size(), timeoutMs);
        if (fds[0].revents != 0) {
            return 0;  // standard input ended: the benchmark is done
        }
        received += line.read(buffer).size();
        for (; received >= request; received -= request) {
            output.send(reply, PacedOutput::Clock::now());
        }
        const std::vector<uint8_t> due = output.due(PacedOutput::Clock::now());
        output.written(due.empty() ? 0 : line.write(due));
    }
}

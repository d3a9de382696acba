/*
 * Drives the reader emulator over a line channel and keeps track of the port it announces. The
 * constructor needs a port line first, and command picks up later ones while it waits for the real
 * answer, so port_ follows a replug.
 */
#include "tests/support/EmulatorProcess.h"

#include <cstdlib>
#include <stdexcept>
#include <utility>

namespace rr3036::testing {
namespace {

const std::string kPortPrefix = "port ";

bool isPortLine(const std::string &line) {
    return line.rfind(kPortPrefix, 0) == 0;
}

}  // namespace

EmulatorProcess::EmulatorProcess(const std::vector<std::string> &arguments,
                                 std::function<void()> whileWaiting)
    : channel_(startEmulator(arguments, std::move(whileWaiting))) {
    const std::string first = channel_->readLine();
    if (!isPortLine(first)) {
        // The throw destroys channel_, which is already constructed, and the channel's destructor
        // ends the process.
        throw std::runtime_error("reader-emulator said '" + first + "' instead of its port");
    }
    takePort(first);
}

void EmulatorProcess::takePort(const std::string &line) {
    port_ = line.substr(kPortPrefix.size());
#ifndef _WIN32
    // Windows lists its COM ports; our Linux library finds a pseudo-terminal by name.
    setenv("RR3036_PORTS", port_.c_str(), 1);
#endif
}

std::string EmulatorProcess::command(const std::string &line) {
    channel_->writeLine(line);
    // After "plug", "port X" followed by "ok" stores X and returns "ok". An empty string from a
    // silent channel is no port line, so it ends the loop too.
    for (;;) {
        std::string answer = channel_->readLine();
        if (!isPortLine(answer)) {
            return answer;
        }
        takePort(answer);
    }
}

void EmulatorProcess::replug() {
    if (command("unplug") != "ok") {
        throw std::runtime_error("unplug refused");
    }
    if (command("plug") != "ok") {
        throw std::runtime_error("plug refused");
    }
}

int EmulatorProcess::quit() {
    return channel_->finish();
}

}  // namespace rr3036::testing

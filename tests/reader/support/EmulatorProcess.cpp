/*
 * Starts the emulator, learns its port from the first line it prints, and publishes that port in
 * RR3036_PORTS of the test's own environment. Commands and answers then alternate line by line
 * over the child's pipes, so every answer must be read before the next command is sent.
 */
#include "EmulatorProcess.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace rr3036::testing {
namespace {

std::vector<std::string> commandLine(const std::string &program,
                                     const std::vector<std::string> &arguments) {
    std::vector<std::string> command{program};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return command;
}

}  // namespace

EmulatorProcess::EmulatorProcess(const std::vector<std::string> &arguments,
                                 const std::string &program)
    : process_(commandLine(program, arguments)) {
    takePort(process_.readLine());
}

void EmulatorProcess::takePort(const std::string &line) {
    const std::string prefix = "port ";
    // Matches only at the start of the line. An empty line, which readLine() gives at end of
    // output, is refused here too.
    if (line.rfind(prefix, 0) != 0) {
        throw std::runtime_error("reader-emulator said '" + line + "' instead of its port");
    }
    port_ = line.substr(prefix.size());
    // Through the vendor's DLL under Wine the reader sits behind a COM port of
    // the prefix, which names this link: each new pseudo-terminal moves it.
    const char *comLink = std::getenv("TAVIK_VENDOR_COM_LINK");
    const char *comPort = std::getenv("TAVIK_VENDOR_COM_PORT");
    if (comLink != nullptr && comPort != nullptr) {
        const std::string moving = std::string(comLink) + ".new";
        // symlink() fails if the name exists, so a leftover from an interrupted run goes first.
        // The rename then replaces the old link in one step.
        std::remove(moving.c_str());
        if (symlink(port_.c_str(), moving.c_str()) != 0 ||
            std::rename(moving.c_str(), comLink) != 0) {
            throw std::runtime_error(std::string("cannot point ") + comLink + " at " + port_);
        }
        port_ = comPort;
    }
    // The 1 overwrites an earlier value, which replug() relies on.
    setenv("RR3036_PORTS", port_.c_str(), 1);
}

std::string EmulatorProcess::command(const std::string &line) {
    process_.writeLine(line);
    return process_.readLine();
}

void EmulatorProcess::replug() {
    if (command("unplug") != "ok") {
        throw std::runtime_error("unplug refused");
    }
    // "plug" is answered by two lines, the new port and then "ok", so command(), which reads one,
    // would not do.
    process_.writeLine("plug");
    takePort(process_.readLine());
    if (process_.readLine() != "ok") {
        throw std::runtime_error("plug refused");
    }
}

int EmulatorProcess::quit() {
    return process_.finish();
}

}  // namespace rr3036::testing

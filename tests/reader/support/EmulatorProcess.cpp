#include "EmulatorProcess.h"

#include <cstdlib>
#include <stdexcept>

namespace rr3036::testing {
namespace {

std::vector<std::string> commandLine(const std::vector<std::string> &arguments) {
    std::vector<std::string> command{READER_EMULATOR_PATH};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return command;
}

}  // namespace

EmulatorProcess::EmulatorProcess(const std::vector<std::string> &arguments)
    : process_(commandLine(arguments)) {
    takePort(process_.readLine());
}

void EmulatorProcess::takePort(const std::string &line) {
    const std::string prefix = "port ";
    if (line.rfind(prefix, 0) != 0) {
        throw std::runtime_error("reader-emulator said '" + line + "' instead of its port");
    }
    port_ = line.substr(prefix.size());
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

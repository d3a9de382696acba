/*
 * Drives an emulator through a relay by exchanging single lines over two pipes, one for requests
 * and one for answers. The constructor opens both, sends the start line and keeps the port it gets
 * back; later commands use the same write-then-wait exchange, so answers pair with requests by
 * order alone. Unless quit() has already run, the destructor sends the quit before closing the
 * handles.
 */
#include "EmulatorProcess.h"

#include <windows.h>

#include <cstdlib>
#include <stdexcept>

namespace rr3036::testing {
namespace {

HANDLE openFifo(const char *variable, DWORD access) {
    const char *path = std::getenv(variable);
    if (path == nullptr) {
        throw std::runtime_error(std::string(variable) + " is not set: run under emulator-relay");
    }
    // OPEN_EXISTING makes a missing path fail here instead of creating an ordinary file that
    // nobody reads.
    const HANDLE handle = CreateFileA(path, access, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        throw std::runtime_error(std::string("cannot open ") + path);
    }
    return handle;
}

}  // namespace

EmulatorProcess::EmulatorProcess(const std::vector<std::string> &arguments)
    : requests_(openFifo("TAVIK_EMULATOR_REQUESTS", GENERIC_WRITE)),
      answers_(openFifo("TAVIK_EMULATOR_ANSWERS", GENERIC_READ)) {
    std::string line = "start";
    for (const std::string &argument : arguments) {
        line += " " + argument;
    }
    const std::string answer = request(line);
    const std::string prefix = "port ";
    // rfind with position 0 matches only at the start, so "port COM7" passes and leaves "COM7" in
    // port_.
    if (answer.rfind(prefix, 0) != 0) {
        throw std::runtime_error("emulator-relay said '" + answer + "' instead of its port");
    }
    port_ = answer.substr(prefix.size());
    running_ = true;
}

EmulatorProcess::~EmulatorProcess() {
    if (running_) {
        try {
            quit();
        } catch (const std::exception &) {
            // the relay is gone: nothing left to stop
        }
    }
    CloseHandle(requests_);
    CloseHandle(answers_);
}

std::string EmulatorProcess::request(const std::string &line) {
    const std::string text = line + "\n";
    DWORD written = 0;
    if (!WriteFile(requests_, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) ||
        written != text.size()) {
        throw std::runtime_error("cannot write to emulator-relay");
    }
    std::string answer;
    for (;;) {
        char byte = 0;
        DWORD count = 0;
        // Reading single bytes stops exactly at the newline, so nothing of a later answer is
        // consumed.
        if (!ReadFile(answers_, &byte, 1, &count, nullptr) || count == 0) {
            throw std::runtime_error("emulator-relay stopped answering");
        }
        if (byte == '\n') {
            return answer;
        }
        answer += byte;
    }
}

std::string EmulatorProcess::command(const std::string &line) {
    return request(line);
}

void EmulatorProcess::replug() {
    if (command("unplug") != "ok") {
        throw std::runtime_error("unplug refused");
    }
    // The same port must come back, since callers may still hold the name from port().
    if (request("plug") != "port " + port_) {
        throw std::runtime_error("plug refused");
    }
}

int EmulatorProcess::quit() {
    // Cleared before the request, so that the destructor sends no second quit if this one throws.
    running_ = false;
    return std::atoi(request("quit").c_str());
}

}  // namespace rr3036::testing

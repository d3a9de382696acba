/*
 * Lets a test under Wine talk to the emulator over two FIFOs, one for requests and one for
 * answers. Construction opens both and sends a "start" line, then lines go either way until
 * finish() sends "quit" and reads back the exit status. A failed write or a closed answer pipe is
 * thrown as an exception, never returned as an empty line.
 */
#include "tests/support/RelayChannel.h"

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
    const HANDLE handle = CreateFileA(path, access, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        throw std::runtime_error(std::string("cannot open ") + path);
    }
    return handle;
}

}  // namespace

RelayChannel::RelayChannel(const std::vector<std::string> &arguments)
    : requests_(openFifo("TAVIK_EMULATOR_REQUESTS", GENERIC_WRITE)),
      answers_(openFifo("TAVIK_EMULATOR_ANSWERS", GENERIC_READ)) {
    std::string line = "start";
    for (const std::string &argument : arguments) {
        // There is no quoting, so an argument must hold no space or line break: {"a", "b"} is sent
        // as "start a b".
        line += " " + argument;
    }
    writeLine(line);
    running_ = true;
}

RelayChannel::~RelayChannel() {
    if (running_) {
        try {
            finish();
        } catch (const std::exception &) {
            // the relay is gone: nothing left to stop
        }
    }
    CloseHandle(requests_);
    CloseHandle(answers_);
}

void RelayChannel::writeLine(const std::string &line) {
    const std::string text = line + "\n";
    DWORD written = 0;
    if (!WriteFile(requests_, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) ||
        written != text.size()) {
        throw std::runtime_error("cannot write to emulator-relay");
    }
}

std::string RelayChannel::readLine() {
    std::string answer;
    for (;;) {
        char byte = 0;
        DWORD count = 0;
        // One byte at a time, so nothing beyond the line break is taken from the next answer.
        if (!ReadFile(answers_, &byte, 1, &count, nullptr) || count == 0) {
            throw std::runtime_error("emulator-relay stopped answering");
        }
        if (byte == '\n') {
            return answer;
        }
        answer += byte;
    }
}

// The relay ends the emulator's input and answers with its exit status.
int RelayChannel::finish() {
    // Cleared before the write, so that if "quit" cannot be sent the destructor does not send it
    // again.
    running_ = false;
    writeLine("quit");
    return std::atoi(readLine().c_str());
}

std::unique_ptr<LineChannel> startEmulator(const std::vector<std::string> &arguments,
                                           std::function<void()> /*whileWaiting*/) {
    return std::make_unique<RelayChannel>(arguments);
}

}  // namespace rr3036::testing

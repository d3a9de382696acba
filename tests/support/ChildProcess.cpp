/*
 * Runs a program as a forked child with one pipe to its standard input and one from its standard
 * output, and exchanges newline-ended text with it. The constructor sets up pipes and process,
 * writeLine and readLine carry the conversation, and finish closes the input and waits for the
 * exit. Text read beyond the current line stays in pending_ for the next readLine. pid_ and
 * toChild_ turn to -1 once released, so finish can run again from the destructor.
 */
#include "tests/support/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <utility>

namespace rr3036::testing {
namespace {

// Only a guard against a hung child, never a timing expectation.
constexpr std::chrono::milliseconds kGiveUp{20'000};
// How long each wait lasts between two runs of the caller's work.
constexpr int kSliceMs = 10;

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string> &command,
                           std::function<void()> whileWaiting)
    : whileWaiting_(std::move(whileWaiting)) {
    int input[2];
    int output[2];
    // Close-on-exec keeps these descriptors out of any program started later; a stray copy of a
    // write end would hide the end of input from its reader.
    if (pipe2(input, O_CLOEXEC) != 0 || pipe2(output, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe");
    }
    std::vector<char *> argv;
    for (const std::string &word : command) {
        argv.push_back(const_cast<char *>(word.c_str()));
    }
    argv.push_back(nullptr);
    pid_ = fork();
    if (pid_ == 0) {
        // A test that dies must not leave its child serving for ever.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // dup2 clears close-on-exec on the copy, so only descriptors 0 and 1 survive execv.
        dup2(input[0], STDIN_FILENO);
        dup2(output[1], STDOUT_FILENO);
        execv(argv[0], argv.data());
        // _exit skips the exit handlers and buffered output the child inherited from the test.
        _exit(127);
    }
    // If the parent kept output[1], readLine would never see the end of output after the child
    // dies.
    close(input[0]);
    close(output[1]);
    toChild_ = input[1];
    fromChild_ = output[0];
    if (pid_ < 0) {
        close(toChild_);
        close(fromChild_);
        throw std::runtime_error("cannot start " + command.front());
    }
    // Writing to an exited child now fails with an error, at which writeLine returns, instead of
    // ending the test process.
    std::signal(SIGPIPE, SIG_IGN);
}

ChildProcess::~ChildProcess() {
    if (pid_ > 0) {
        // finish waits without a time limit, so the kill comes first.
        kill(pid_, SIGKILL);
        finish();
    }
    close(fromChild_);
}

void ChildProcess::writeLine(const std::string &line) {
    const std::string text = line + "\n";
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t written = write(toChild_, text.data() + done, text.size() - done);
        if (written <= 0) {
            return;
        }
        done += static_cast<size_t>(written);
    }
}

// Reading "ok\nport" returns "ok" and keeps "port" until its newline arrives. Timeout, error and
// end of output all give an empty string, just as an empty line does.
std::string ChildProcess::readLine() {
    const auto giveUp = std::chrono::steady_clock::now() + kGiveUp;
    for (;;) {
        const size_t end = pending_.find('\n');
        if (end != std::string::npos) {
            std::string line = pending_.substr(0, end);
            pending_.erase(0, end + 1);
            return line;
        }
        if (std::chrono::steady_clock::now() >= giveUp) {
            return {};
        }
        pollfd entry{.fd = fromChild_, .events = POLLIN, .revents = 0};
        const int ready = poll(&entry, 1, whileWaiting_ ? kSliceMs : kGiveUp.count());
        if (ready < 0) {
            return {};
        }
        if (ready == 0) {
            if (whileWaiting_) {
                whileWaiting_();
            }
            continue;
        }
        char buffer[4096];
        const ssize_t got = read(fromChild_, buffer, sizeof buffer);
        if (got <= 0) {
            return {};
        }
        pending_.append(buffer, static_cast<size_t>(got));
    }
}

void ChildProcess::closeInput() {
    if (toChild_ >= 0) {
        close(toChild_);
        toChild_ = -1;
    }
}

// Returns the raw waitpid status, so exit code 1 comes back as 256; a repeated call returns 0.
int ChildProcess::finish() {
    closeInput();
    int status = 0;
    if (pid_ > 0) {
        waitpid(pid_, &status, 0);
        pid_ = -1;
    }
    return status;
}

std::vector<std::string> emulatorCommand(const std::vector<std::string> &arguments) {
    const char *other = std::getenv("TAVIK_READER_EMULATOR");
    std::vector<std::string> command{other != nullptr && *other != '\0' ? other
                                                                        : READER_EMULATOR_PATH};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return command;
}

std::unique_ptr<LineChannel> startEmulator(const std::vector<std::string> &arguments,
                                           std::function<void()> whileWaiting) {
    return std::make_unique<ChildProcess>(emulatorCommand(arguments), std::move(whileWaiting));
}

}  // namespace rr3036::testing

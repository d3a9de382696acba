/*
 * Runs the emulator on one thread around poll(). Bytes from the pseudo-terminal become requests,
 * the reader's answers go into the paced output, and what is due there is written back; commands
 * from standard input change the reader or the line. An unplugged line is a null line_, which the
 * loop checks before each use. Replies to commands go to standard output, scene names to standard
 * error, so a program reading the replies doesn't see them.
 */
#include "reader/emulator/Emulator.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <iostream>
#include <optional>

namespace rr3036::emulator {
namespace {

constexpr auto kSceneDuration = std::chrono::seconds(3);

// Every line goes out at once: a program on the other end of a pipe waits for it.
void say(const std::string &line) {
    std::cout << line << std::endl;
}

}  // namespace

// In demo mode the first scene replaces the tags given in the options at once.
Emulator::Emulator(const EmulatorOptions &options)
    : reader_(options.address), demo_(options.demo), scenes_(demoScenes()) {
    reader_.setTags(options.tags);
    plug();
    if (demo_) {
        showNextScene();
    }
}

// Prints the path each time, as a new pseudo-terminal need not get the old one's name.
void Emulator::plug() {
    line_ = std::make_unique<PseudoTerminal>();
    say("port " + line_->path());
}

// Half a request and unsent answers belong to the old line and must not reach the next one. The
// reader keeps its tags, forced statuses and RF state.
void Emulator::unplug() {
    line_.reset();
    requests_.clear();
    output_.clear();
    lineFull_ = false;
}

void Emulator::showNextScene() {
    const DemoScene &scene = scenes_[nextScene_];
    reader_.setTags(scene.tags);
    std::cerr << "demo: " << scene.name << std::endl;
    // Wraps around: with five scenes, index 4 is followed by 0.
    nextScene_ = (nextScene_ + 1) % scenes_.size();
    nextSceneAt_ = Clock::now() + kSceneDuration;
}

int Emulator::pollTimeoutMs() const {
    // A full line wakes the loop through POLLOUT instead.
    std::optional<Clock::time_point> wakeAt =
        line_ && !lineFull_ ? output_.nextDue() : std::nullopt;
    if (demo_) {
        wakeAt = wakeAt ? std::min(*wakeAt, nextSceneAt_) : nextSceneAt_;
    }
    if (!wakeAt) {
        return -1;
    }
    // Rounded up, since poll() counts whole milliseconds: with 0.4 ms left, rounding down would
    // give 0 and spin until the time came. A time already past gives 0, so poll() returns at once.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(*wakeAt - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

void Emulator::run() {
    while (!quit_) {
        std::array<pollfd, 2> fds{};
        nfds_t count = 0;
        if (stdinOpen_) {
            fds[count++] = {.fd = STDIN_FILENO, .events = POLLIN, .revents = 0};
        }
        if (line_) {
            // POLLOUT is asked for only while bytes are held up; a line with room is writable all
            // the time and would keep poll() from waiting.
            const short events = lineFull_ ? POLLIN | POLLOUT : POLLIN;
            fds[count++] = {.fd = line_->fd(), .events = events, .revents = 0};
        }
        if (poll(fds.data(), count, pollTimeoutMs()) < 0) {
            continue;  // interrupted by a signal
        }
        // Standard input comes first in the array, so its commands run before the line is served.
        // They may have unplugged it since the poll, hence the second look at line_.
        for (nfds_t i = 0; i < count && !quit_; ++i) {
            if (fds[i].revents == 0) {
                continue;
            }
            if (fds[i].fd == STDIN_FILENO) {
                stdinOpen_ = readCommands();
                quit_ = quit_ || (!stdinOpen_ && !demo_);
            } else if (line_) {
                serveLine();
            }
        }
        // After serving, so that an answer already due goes out in the same round.
        if (line_) {
            flushToLine();
        }
        if (demo_ && Clock::now() >= nextSceneAt_) {
            showNextScene();
        }
    }
}

void Emulator::serveLine() {
    std::array<uint8_t, 4096> buffer{};
    // Reads until nothing waits. A chunk may hold several requests or part of one; requests_ keeps
    // the rest for the next chunk.
    for (auto got = line_->read(buffer); !got.empty(); got = line_->read(buffer)) {
        requests_.feed(got);
        while (auto request = requests_.next()) {
            output_.send(reader_.answer(*request), Clock::now() + reader_.replyDelay());
        }
    }
}

void Emulator::flushToLine() {
    const std::vector<uint8_t> due = output_.due(Clock::now());
    const size_t written = due.empty() ? 0 : line_->write(due);
    // After a partial write the rest stays at the head of the queue: with 10 bytes due and 6
    // taken, 4 are offered again and the line counts as full.
    output_.written(written);
    lineFull_ = written < due.size();
}

bool Emulator::readCommands() {
    std::array<char, 4096> buffer{};
    // One read per wake-up, as standard input is not set non-blocking here and a second read could
    // stall the loop. A last line without a line feed is never carried out.
    const ssize_t got = read(STDIN_FILENO, buffer.data(), buffer.size());
    if (got <= 0) {
        return false;
    }
    for (const CommandLines::Line &line :
         commands_.feed(std::string_view(buffer.data(), static_cast<size_t>(got)))) {
        // Commands that came in the same read after "quit" are dropped.
        if (quit_) {
            break;
        }
        handleCommand(line);
    }
    return true;
}

void Emulator::handleCommand(const CommandLines::Line &line) {
    if (line.tooLong) {
        say("error: command longer than " + std::to_string(kMaxCommandLength) + " bytes");
        return;
    }
    const CommandInterpreter::Outcome outcome = interpreter_.execute(line.text);
    switch (outcome.action) {
        case CommandInterpreter::LineAction::None:
            say(outcome.reply);
            break;
        case CommandInterpreter::LineAction::Unplug:
            if (!line_) {
                say("error: already unplugged");
                break;
            }
            unplug();
            say("ok");
            break;
        case CommandInterpreter::LineAction::Plug:
            if (line_) {
                say("error: already plugged in");
                break;
            }
            // Prints the "port" line before the "ok", so a caller has the new path by the time it
            // reads the answer.
            plug();
            say("ok");
            break;
        case CommandInterpreter::LineAction::Quit:
            say("ok");
            quit_ = true;
            break;
    }
}

}  // namespace rr3036::emulator

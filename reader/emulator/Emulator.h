#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "reader/emulator/CommandInterpreter.h"
#include "reader/emulator/CommandLines.h"
#include "reader/emulator/DemoScenes.h"
#include "reader/emulator/EmulatedReader.h"
#include "reader/emulator/EmulatorOptions.h"
#include "reader/emulator/PacedOutput.h"
#include "reader/emulator/PseudoTerminal.h"
#include "reader/protocol/FrameReader.h"

namespace rr3036::emulator {

// The emulator's event loop: requests on the pseudo-terminal, commands on
// standard input, and in demo mode the next scene when its time has come.
class Emulator {
  public:
    explicit Emulator(const EmulatorOptions &options);

    // Runs until "quit", or until standard input ends outside demo mode.
    void run();

  private:
    using Clock = std::chrono::steady_clock;

    void plug();
    void unplug();
    void serveLine();
    void flushToLine();
    // False once standard input has ended.
    bool readCommands();
    void handleCommand(const CommandLines::Line &line);
    void showNextScene();
    // Until the next scene or the next byte for the line is due; -1: no limit.
    int pollTimeoutMs() const;

    EmulatedReader reader_;
    CommandInterpreter interpreter_{reader_};
    std::unique_ptr<PseudoTerminal> line_;
    protocol::FrameReader requests_;
    PacedOutput output_;
    CommandLines commands_;
    bool lineFull_ = false;  // the host has not taken the bytes due
    bool stdinOpen_ = true;
    bool quit_ = false;

    bool demo_;
    std::vector<DemoScene> scenes_;
    size_t nextScene_ = 0;
    Clock::time_point nextSceneAt_;
};

}  // namespace rr3036::emulator

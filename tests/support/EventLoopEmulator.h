#pragma once

#include <QCoreApplication>
#include <memory>

#include "tests/support/EmulatorProcess.h"

namespace rr3036::testing {

// The reader emulator for a test whose event loop must keep running while it
// waits for an answer: a station under test goes on scanning meanwhile.
inline std::unique_ptr<EmulatorProcess> startEmulatorInEventLoop(
    const std::vector<std::string> &arguments) {
    return std::make_unique<EmulatorProcess>(arguments, [] {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    });
}

}  // namespace rr3036::testing

#pragma once

#include <functional>

class QWidget;

// Runs an event handler. An exception that escapes it must not unwind through
// the event loop: it is shown in the error box and the loop goes on.
void runGuarded(QWidget *owner, const std::function<void()> &handler);

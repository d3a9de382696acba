// The tester's life: built with the window, and the window's opening and closing.
#include "tester/Tester.h"

#include <utility>

namespace tavik {

Tester::Tester(rr3036::ReaderCalls &reader, DisplaySurface &display,
               std::string expectedReaderAddress)
    : reader_(reader),
      display_(display),
      expectedReaderAddress_(std::move(expectedReaderAddress)) {}

void Tester::FormCreate() {
    // The timer is armed when the window is built; nothing may scan before a connection.
    display_.StopScanTimer();
    ShowPortStatus();
}

void Tester::FormCloseQuery(bool &CanClose) {
    // The port stays as it is: the system releases it when the program ends.
    if (display_.ScanTimerRunning()) display_.StopScanTimer();
    CanClose = true;
}

}  // namespace tavik

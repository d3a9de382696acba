#include "Tester.h"

namespace tavik {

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

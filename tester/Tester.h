#pragma once

#include <cstdint>
#include <string>

#include "reader/calls/ReaderCalls.h"
#include "sock/SockZones.h"
#include "tester/DisplaySurface.h"
#include "tester/TesterState.h"

namespace tavik {

// One tag a zone.
inline constexpr int ExpectedTagCount = static_cast<int>(ZoneCount);
inline constexpr int VirtualKeyF9 = 120;

// Every rule of the station: the window forwards its events here and lends
// its display surface; the reader is reached only through the library.
class Tester {
  public:
    // expectedReaderAddress: two upper-case hexadecimal digits.
    Tester(rr3036::ReaderCalls &reader, DisplaySurface &display, std::string expectedReaderAddress);

    // Window events.
    void FormCreate();
    void FormCloseQuery(bool &CanClose);
    void FormShortCut(int virtualKey, bool &Handled);
    void Timer_Scan_Timer();
    void ButtonScanClick();
    void CheckBoxAutoScanClick();
    void ButtonConnectClick();

    // Operations, public so that tests can drive each on its own.
    void InventoryScan();
    void ShowInventoryResult(int32_t resultCode, uint8_t tagCount);
    void ShowPortStatus();
    void CheckDSFIDList(const uint8_t *records, int32_t byteCount, std::string &listing);

    const TesterState &State() const { return state_; }
    bool IsInventoryScan() const { return fIsInventoryScan; }

  private:
    void ConnectSequence();
    void DisconnectBranch();
    void FinishConnectAttempt();

    rr3036::ReaderCalls &reader_;
    DisplaySurface &display_;
    const std::string expectedReaderAddress_;
    TesterState state_;
    bool fIsInventoryScan = false;
    int32_t fCmdRet = 0;
};

}  // namespace tavik

#pragma once

#include <string>

#include "tester/Layer.h"

namespace tavik {

// Everything of the window that the tester logic may change or read. The
// window implements it; nothing else of the window is reachable from here.
// The three dialogs are modal and keep the event loop running, so timer
// ticks (and with them scans) can re-enter the logic while one is open.
class DisplaySurface {
  public:
    virtual ~DisplaySurface() = default;

    virtual void SetLayerVisible(Layer layer, bool visible) = 0;
    virtual void SetTagCountText(const std::string &text) = 0;
    virtual void SetTagCountVisible(bool visible) = 0;
    virtual void SetTestTagsText(const std::string &text) = 0;
    virtual void SetConnectButtonText(const std::string &text) = 0;
    virtual void SetStatusPanelText(const std::string &text) = 0;

    virtual void StartScanTimer() = 0;
    virtual void StopScanTimer() = 0;
    virtual bool ScanTimerRunning() const = 0;

    virtual bool AutoScanChecked() const = 0;

    // Plain message box: application title as caption, no icon, "OK".
    virtual void ShowMessage(const std::string &text) = 0;
    // Caption "Information", information icon, "&Yes" (default) and "&No".
    // Esc and the close box count as not Yes.
    virtual bool ConfirmYesNo(const std::string &question) = 0;
    // Caption "Information", information icon, one OK button.
    virtual void ShowInformation(const std::string &text) = 0;
};

}  // namespace tavik

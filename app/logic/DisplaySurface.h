#pragma once

#include <chrono>
#include <cstddef>
#include <string>

#include "SockZones.h"

namespace tavik {

// The picture layers the tester logic shows and hides: each zone's PASS and FAIL layer, in the
// order of SockZones, then the warning.
enum class Layer {
#define TAVIK_ZONE_LAYERS(zone, ...) zone##S, zone##F,
    TAVIK_SOCK_ZONES(TAVIK_ZONE_LAYERS)
#undef TAVIK_ZONE_LAYERS
        FailError
};

inline constexpr std::size_t LayerCount = static_cast<std::size_t>(Layer::FailError) + 1;

constexpr Layer PassLayer(std::size_t zone) {
    return static_cast<Layer>(2 * zone);
}
constexpr Layer FailLayer(std::size_t zone) {
    return static_cast<Layer>(2 * zone + 1);
}

// How often the scan timer runs a scan.
inline constexpr std::chrono::milliseconds ScanTimerInterval{200};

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

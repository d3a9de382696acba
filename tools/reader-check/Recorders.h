#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "reader/calls/ReaderCalls.h"
#include "tester/DisplaySurface.h"

namespace tavik::check {

// The linked reader library, with what each call gave kept for the report:
// the station's own logic makes the calls, this only watches them.
class RecordingReader final : public rr3036::ForwardingCalls {
  public:
    struct Call {
        bool made = false;
        int32_t result = 0;
    };

    explicit RecordingReader(rr3036::ReaderCalls &linked) : ForwardingCalls(linked) {}

    int32_t AutoOpenComPort(uint8_t *scratch4, uint8_t *ReaderAddress, int32_t *PortIndex) override;
    int32_t GetReaderInformation(uint8_t *ReaderAddress, uint8_t *scratch6a, uint8_t *scratch1a,
                                 uint8_t *scratch6b, uint8_t *scratch1b,
                                 int32_t PortIndex) override;
    int32_t OpenRf(uint8_t *ReaderAddress, int32_t PortIndex) override;
    int32_t Inventory(uint8_t *ReaderAddress, uint8_t *InventoryMode, uint8_t *InventoryOption,
                      uint8_t *InventoryBuffer, uint8_t *TagCount, int32_t PortIndex) override;
    int32_t CloseSpecComPort(int32_t PortIndex) override;

    Call open;
    int32_t openedPort = -1;
    Call information;
    uint8_t readerAddress = 0;
    std::array<uint8_t, 6> readerInformation{};
    Call rf;
    Call inventory;
    std::vector<uint8_t> records;  // tag count × 9 bytes
    Call close;
};

// A window that is not there: the layers and texts the tester logic sets,
// and the messages it shows, kept to be reported. Auto scan reads unticked
// and the question about disconnecting is answered yes, so that Disconnect
// closes the port through CloseSpecComPort; the station's hidden box is
// ticked, and it leaves the port to the system when it ends.
class UnseenWindow final : public DisplaySurface {
  public:
    void SetLayerVisible(Layer layer, bool visible) override;
    void SetTagCountText(const std::string &text) override { countText = text; }
    void SetTagCountVisible(bool visible) override { countVisible = visible; }
    void SetTestTagsText(const std::string &) override {}
    void SetConnectButtonText(const std::string &) override {}
    void SetStatusPanelText(const std::string &text) override { statusPanel = text; }
    void StartScanTimer() override {}
    void StopScanTimer() override {}
    bool ScanTimerRunning() const override { return false; }
    bool AutoScanChecked() const override { return false; }
    void ShowMessage(const std::string &text) override { messages.push_back(text); }
    bool ConfirmYesNo(const std::string &) override { return true; }
    void ShowInformation(const std::string &text) override { messages.push_back(text); }

    bool visible(Layer layer) const;
    // What the window shows of the verdict: each zone's PASS or FAIL (or
    // nothing), the warning and the count.
    std::string verdict() const;
    bool shown(const char *message) const;

    std::string countText;
    bool countVisible = false;
    std::string statusPanel;
    std::vector<std::string> messages;

  private:
    std::array<bool, LayerCount> layers_{};
};

}  // namespace tavik::check

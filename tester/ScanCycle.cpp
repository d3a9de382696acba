#include <string>

#include "tester/Tester.h"
#include "tester/Texts.h"
#include "tester/Zones.h"

namespace tavik {
namespace {

// Clears the scan flag on every way out of a scan, exceptions included, so
// that one failed scan never blocks the later timer scans.
class ScanFlag {
  public:
    explicit ScanFlag(bool &flag) : flag_(flag) { flag_ = true; }
    ~ScanFlag() { flag_ = false; }
    ScanFlag(const ScanFlag &) = delete;
    ScanFlag &operator=(const ScanFlag &) = delete;

  private:
    bool &flag_;
};

bool IsEmptyField(int32_t resultCode) {
    return resultCode == RR3036_INVENTORY_TIMEOUT || resultCode == RR3036_INVENTORY_ABORTED ||
           resultCode == RR3036_NO_TAG;
}

}  // namespace

void Tester::InventoryScan() {
    if (!state_.ReaderConnected) return;
    ScanFlag scanning(fIsInventoryScan);
    uint8_t InventoryMode = RR3036_INVENTORY_MODE;
    uint8_t InventoryOption = RR3036_INVENTORY_OPTION;
    uint8_t TagCount = 0;
    const int32_t result =
        reader_.Inventory(&state_.ReaderAddress, &InventoryMode, &InventoryOption,
                          state_.InventoryBuffer.data(), &TagCount, state_.PortIndex);
    ShowInventoryResult(result, TagCount);
}

void Tester::ShowInventoryResult(int32_t resultCode, uint8_t tagCount) {
    if (resultCode == RR3036_OK) {
        display_.SetTagCountText(std::to_string(tagCount));
        display_.SetTagCountVisible(tagCount != 0 && tagCount != ExpectedTagCount);
        std::string listing;
        CheckDSFIDList(state_.InventoryBuffer.data(), tagCount * RR3036_RECORD_SIZE, listing);
        display_.SetTestTagsText(listing);
    } else if (IsEmptyField(resultCode)) {
        display_.SetTagCountText("0");
        display_.SetTagCountVisible(false);
        display_.SetTestTagsText("");
        display_.SetLayerVisible(Layer::FailError, false);
        for (std::size_t zone : EmptyFieldOrder) {
            display_.SetLayerVisible(Zones[zone].pass, false);
            display_.SetLayerVisible(Zones[zone].fail, false);
        }
    } else if (resultCode == RR3036_COMM_LOST) {
        reader_.CloseSpecComPort(state_.PortIndex);
        display_.StopScanTimer();
        state_.ReaderConnected = false;
        display_.SetConnectButtonText(texts::Connect);
        ShowPortStatus();
        display_.ShowMessage(texts::ScannerDisconnected);
    } else {
        display_.SetTagCountText(texts::Err);
        display_.SetTagCountVisible(true);
    }
}

void Tester::ShowPortStatus() {
    display_.SetStatusPanelText(state_.ReaderConnected
                                    ? texts::PortPrefix + std::to_string(state_.PortIndex)
                                    : std::string(texts::PortClosed));
}

void Tester::Timer_Scan_Timer() {
    // A tick that finds a scan running is dropped, not deferred: a slow
    // reader lowers the scan rate instead of building a backlog.
    if (state_.ReaderConnected && !fIsInventoryScan) InventoryScan();
}

void Tester::FormShortCut(int virtualKey, bool &Handled) {
    if (virtualKey != VirtualKeyF9) return;
    InventoryScan();
    Handled = true;
}

void Tester::ButtonScanClick() {
    if (state_.ReaderConnected) {
        InventoryScan();
    } else {
        display_.ShowMessage(texts::ScannerNotConnected);
    }
}

void Tester::CheckBoxAutoScanClick() {
    if (!state_.ReaderConnected) return;
    if (display_.AutoScanChecked()) {
        display_.StartScanTimer();
    } else {
        display_.StopScanTimer();
    }
}

}  // namespace tavik

#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tester/DisplaySurface.h"
#include "tests/doubles/reader-calls/CallLog.h"

// A display surface that remembers its state and logs every change. Dialog
// hooks stand in for the event loop that runs while a real dialog is open.
class RecordingDisplay final : public tavik::DisplaySurface {
  public:
    explicit RecordingDisplay(CallLog &log);

    std::map<tavik::Layer, bool> layers;
    std::string tagCountText;
    bool tagCountVisible = true;
    std::string testTagsText = "Label1";
    std::string buttonText = "Connect";
    std::string statusText;
    bool timerRunning = true;
    bool autoScan = true;
    bool confirmAnswer = true;
    std::vector<std::string> dialogs;       // "message: ...", "confirm: ...", "info: ..."
    std::function<void()> whileDialogOpen;  // runs inside every dialog
    bool throwOnNextLayerChange = false;

    void SetLayerVisible(tavik::Layer layer, bool visible) override;
    void SetTagCountText(const std::string &text) override;
    void SetTagCountVisible(bool visible) override;
    void SetTestTagsText(const std::string &text) override;
    void SetConnectButtonText(const std::string &text) override;
    void SetStatusPanelText(const std::string &text) override;
    void StartScanTimer() override;
    void StopScanTimer() override;
    bool ScanTimerRunning() const override { return timerRunning; }
    bool AutoScanChecked() const override { return autoScan; }
    void ShowMessage(const std::string &text) override;
    bool ConfirmYesNo(const std::string &question) override;
    void ShowInformation(const std::string &text) override;

  private:
    void OpenDialog(const std::string &entry);

    CallLog &log_;
};

const char *LayerName(tavik::Layer layer);

#include "tests/doubles/tester/RecordingDisplay.h"

#include <stdexcept>

#include "app/DisplayLayers.h"

using tavik::Layer;

const char *LayerName(Layer layer) {
    for (const DisplayLayer &entry : DisplayLayers) {
        if (entry.layer == layer) return entry.objectName;
    }
    return "?";
}

RecordingDisplay::RecordingDisplay(CallLog &log) : log_(log) {
    // As the window is created.
    for (const DisplayLayer &entry : DisplayLayers) {
        if (entry.layer) layers[*entry.layer] = entry.visibleAtStart;
    }
}

void RecordingDisplay::SetLayerVisible(Layer layer, bool visible) {
    if (throwOnNextLayerChange) {
        throwOnNextLayerChange = false;
        throw std::runtime_error("display failed");
    }
    layers[layer] = visible;
    log_.Add(std::string(visible ? "show " : "hide ") + LayerName(layer));
}

void RecordingDisplay::SetTagCountText(const std::string &text) {
    tagCountText = text;
    log_.Add("count " + text);
}

void RecordingDisplay::SetTagCountVisible(bool visible) {
    tagCountVisible = visible;
    log_.Add(visible ? "count shown" : "count hidden");
}

void RecordingDisplay::SetTestTagsText(const std::string &text) {
    testTagsText = text;
    log_.Add("listing");
}

void RecordingDisplay::SetConnectButtonText(const std::string &text) {
    buttonText = text;
    log_.Add("button " + text);
}

void RecordingDisplay::SetStatusPanelText(const std::string &text) {
    statusText = text;
    log_.Add("status " + text);
}

void RecordingDisplay::StartScanTimer() {
    timerRunning = true;
    log_.Add("timer start");
}

void RecordingDisplay::StopScanTimer() {
    timerRunning = false;
    log_.Add("timer stop");
}

void RecordingDisplay::ShowMessage(const std::string &text) {
    OpenDialog("message: " + text);
}

bool RecordingDisplay::ConfirmYesNo(const std::string &question) {
    OpenDialog("confirm: " + question);
    return confirmAnswer;
}

void RecordingDisplay::ShowInformation(const std::string &text) {
    OpenDialog("info: " + text);
}

void RecordingDisplay::OpenDialog(const std::string &entry) {
    dialogs.push_back(entry);
    log_.Add(entry);
    if (whileDialogOpen) whileDialogOpen();
}

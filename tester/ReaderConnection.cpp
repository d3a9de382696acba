#include "tester/HexByte.h"
#include "tester/Tester.h"
#include "tester/Texts.h"

namespace tavik {
namespace {

uint8_t LowByte(int32_t result) {
    return static_cast<uint8_t>(result & 0xFF);
}

bool OpenFailed(int32_t result, int32_t portIndex) {
    return portIndex == -1 || LowByte(result) == RR3036_PORT_IN_USE ||
           LowByte(result) == RR3036_COMM_LOST;
}

}  // namespace

void Tester::ButtonConnectClick() {
    if (state_.ReaderConnected) {
        DisconnectBranch();
    } else {
        ConnectSequence();
    }
}

void Tester::ConnectSequence() {
    display_.StopScanTimer();

    uint8_t scratch4[4] = {};
    const int32_t openResult =
        reader_.AutoOpenComPort(scratch4, &state_.ReaderAddress, &state_.PortIndex);
    if (!OpenFailed(openResult, state_.PortIndex)) {
        state_.ReaderConnected = true;
        uint8_t scratch6a[6] = {};
        uint8_t scratch1a[1] = {};
        uint8_t scratch6b[6] = {};
        uint8_t scratch1b[1] = {};
        fCmdRet = reader_.GetReaderInformation(&state_.ReaderAddress, scratch6a, scratch1a,
                                               scratch6b, scratch1b, state_.PortIndex);

        if (HexByte(state_.ReaderAddress) != expectedReaderAddress_) {
            reader_.CloseSpecComPort(state_.PortIndex);
            state_.ReaderConnected = false;
            display_.ShowMessage(texts::DeviceNotSupported);
        } else {
            fCmdRet = reader_.OpenRf(&state_.ReaderAddress, state_.PortIndex);
            // Without the RF field no tag can answer: showing the port as
            // open would report a failure as success.
            if (fCmdRet != RR3036_OK) {
                reader_.CloseSpecComPort(state_.PortIndex);
                state_.ReaderConnected = false;
            }
        }
    }
    FinishConnectAttempt();
}

void Tester::FinishConnectAttempt() {
    ShowPortStatus();
    if (state_.ReaderConnected) {
        display_.SetConnectButtonText(texts::Disconnect);
    } else {
        display_.ShowInformation(texts::FailToOpen);
    }
    if (display_.AutoScanChecked()) display_.StartScanTimer();
}

void Tester::DisconnectBranch() {
    if (display_.AutoScanChecked()) {
        display_.ShowInformation(texts::StillScanning);
        return;
    }
    if (!display_.ConfirmYesNo(texts::ConfirmDisconnect)) return;
    if (LowByte(reader_.CloseSpecComPort(state_.PortIndex)) == 0) {
        display_.StopScanTimer();
        state_.ReaderConnected = false;
        display_.SetConnectButtonText(texts::Connect);
    }
    ShowPortStatus();
}

}  // namespace tavik

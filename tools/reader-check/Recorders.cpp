#include "tools/reader-check/Recorders.h"

#include <algorithm>

#include "reader/include/cRR3036_Head.h"

namespace tavik::check {

int32_t RecordingReader::AutoOpenComPort(uint8_t *scratch4, uint8_t *ReaderAddress,
                                         int32_t *PortIndex) {
    open = {true, ForwardingCalls::AutoOpenComPort(scratch4, ReaderAddress, PortIndex)};
    openedPort = *PortIndex;
    readerAddress = *ReaderAddress;
    return open.result;
}

int32_t RecordingReader::GetReaderInformation(uint8_t *ReaderAddress, uint8_t *scratch6a,
                                              uint8_t *scratch1a, uint8_t *scratch6b,
                                              uint8_t *scratch1b, int32_t PortIndex) {
    information = {true, ForwardingCalls::GetReaderInformation(ReaderAddress, scratch6a, scratch1a,
                                                               scratch6b, scratch1b, PortIndex)};
    readerAddress = *ReaderAddress;
    std::copy_n(scratch6a, readerInformation.size(), readerInformation.begin());
    return information.result;
}

int32_t RecordingReader::OpenRf(uint8_t *ReaderAddress, int32_t PortIndex) {
    rf = {true, ForwardingCalls::OpenRf(ReaderAddress, PortIndex)};
    return rf.result;
}

int32_t RecordingReader::Inventory(uint8_t *ReaderAddress, uint8_t *InventoryMode,
                                   uint8_t *InventoryOption, uint8_t *InventoryBuffer,
                                   uint8_t *TagCount, int32_t PortIndex) {
    inventory = {true, ForwardingCalls::Inventory(ReaderAddress, InventoryMode, InventoryOption,
                                                  InventoryBuffer, TagCount, PortIndex)};
    records.assign(
        InventoryBuffer,
        InventoryBuffer + (inventory.result == RR3036_OK ? *TagCount : 0) * RR3036_RECORD_SIZE);
    return inventory.result;
}

int32_t RecordingReader::CloseSpecComPort(int32_t PortIndex) {
    close = {true, ForwardingCalls::CloseSpecComPort(PortIndex)};
    return close.result;
}

void UnseenWindow::SetLayerVisible(Layer layer, bool visible) {
    layers_[static_cast<size_t>(layer)] = visible;
}

bool UnseenWindow::visible(Layer layer) const {
    return layers_[static_cast<size_t>(layer)];
}

bool UnseenWindow::shown(const char *message) const {
    return std::find(messages.begin(), messages.end(), message) != messages.end();
}

std::string UnseenWindow::verdict() const {
    std::string text;
    for (std::size_t zone = 0; zone < ZoneCount; ++zone) {
        text += SockZones[zone].name;
        text += visible(PassLayer(zone))   ? " PASS, "
                : visible(FailLayer(zone)) ? " FAIL, "
                                           : " -, ";
    }
    text += visible(Layer::FailError) ? "warning" : "no warning";
    text += countVisible ? ", count " + countText : ", no count";
    return text;
}

}  // namespace tavik::check

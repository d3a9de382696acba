/*
 * Turns an inventory's raw records into a hexadecimal listing and the layers to show: the first
 * byte of each record is collected as its DSFID, and the set of those found decides each zone's
 * layers.
 */
#include "tester/HexByte.h"
#include "tester/Tester.h"
#include "tester/Zones.h"

namespace tavik {
namespace {

bool IsBlank(char c) {
    // Without the cast, bytes from 0x80 up would count as blank where char is signed.
    return static_cast<unsigned char>(c) <= 0x20;
}

void TrimBlanks(std::string &text) {
    std::size_t first = 0;
    while (first < text.size() && IsBlank(text[first])) ++first;
    std::size_t end = text.size();
    while (end > first && IsBlank(text[end - 1])) --end;
    text = text.substr(first, end - first);
}

}  // namespace

void Tester::CheckDSFIDList(const uint8_t *records, int32_t byteCount, std::string &listing) {
    listing.clear();
    listing.reserve(static_cast<std::size_t>(byteCount > 0 ? byteCount : 0) * 3 + 2);
    DsfidSet found;
    for (int32_t i = 0; i < byteCount; ++i) {
        listing += HexByte(records[i]);
        listing += ' ';
        if (i % RR3036_RECORD_SIZE == 0) found.set(records[i]);
        if ((i + 1) % RR3036_RECORD_SIZE == 0) listing += "\r\n";
    }
    TrimBlanks(listing);

    // The division drops an incomplete last record. Repeated DSFIDs merge in the set but still
    // count as tags here.
    const bool warning =
        (found & ~ValidDSFIDs).any() || byteCount / RR3036_RECORD_SIZE != ExpectedTagCount;
    display_.SetLayerVisible(Layer::FailError, warning);
    for (std::size_t index : VerdictOrder) {
        const Zone &zone = Zones[index];
        const bool present = (found & zone.dsfids).any();
        display_.SetLayerVisible(zone.pass, present);
        // Both layers are set each time, so neither keeps its state from an earlier check.
        display_.SetLayerVisible(zone.fail, !present);
    }
}

}  // namespace tavik

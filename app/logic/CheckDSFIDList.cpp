#include <cstdio>

#include "DsfidSets.h"
#include "Tester.h"

namespace tavik {
namespace {

bool IsBlank(char c) {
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
    bool warning = false;
    bool front = false;
    bool inside = false;
    bool heel = false;
    bool sole = false;
    const int32_t recordCount = byteCount / RR3036_RECORD_SIZE;

    listing.reserve(static_cast<std::size_t>(byteCount > 0 ? byteCount : 0) * 3 + 2);
    for (int32_t i = 0; i < byteCount; ++i) {
        const uint8_t byte = records[i];
        char digits[4];
        std::snprintf(digits, sizeof digits, "%02X ", byte);
        listing += digits;
        if (i % RR3036_RECORD_SIZE == 0) {
            if (!ValidDSFIDs.test(byte)) warning = true;
            if (FrontDSFIDs.test(byte)) front = true;
            if (HeelDSFIDs.test(byte)) heel = true;
            if (SoleDSFIDs.test(byte)) sole = true;
            if (InsideDSFIDs.test(byte)) inside = true;
        }
        if ((i + 1) % RR3036_RECORD_SIZE == 0) listing += "\r\n";
    }
    if (recordCount != ExpectedTagCount) warning = true;
    TrimBlanks(listing);

    display_.SetLayerVisible(Layer::FailError, warning);
    const struct {
        bool present;
        Layer pass;
        Layer fail;
    } zones[] = {{front, Layer::FrontS, Layer::FrontF},
                 {heel, Layer::HeelS, Layer::HeelF},
                 {sole, Layer::SoleS, Layer::SoleF},
                 {inside, Layer::InsideS, Layer::InsideF}};
    for (const auto &zone : zones) {
        display_.SetLayerVisible(zone.pass, zone.present);
        display_.SetLayerVisible(zone.fail, !zone.present);
    }
}

}  // namespace tavik

#include "tools/reader-check/Report.h"

#include <cstdio>
#include <optional>

#include "reader/include/cRR3036_Head.h"
#include "reader/protocol/Messages.h"
#include "reader/protocol/ResultMeanings.h"
#include "sock/SockZones.h"
#include "tester/HexByte.h"

namespace tavik::check {

void printStep(const char *step, bool ok, const std::string &found) {
    std::printf("%-12s %-4s %s\n", step, ok ? "OK" : "FAIL", found.c_str());
    std::fflush(stdout);
}

void printDetail(const char *label, const std::string &text) {
    std::printf("%12s %-4s %s\n", "", label, text.c_str());
    std::fflush(stdout);
}

void printHostMessages(const std::string &text) {
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        if (!line.empty()) std::printf("%12s host says: %s\n", "", line.c_str());
        start = end + 1;
    }
    std::fflush(stdout);
}

std::string describeResult(int32_t result) {
    const char *meaning = rr3036::protocol::resultMeaning(result);
    char text[96];
    std::snprintf(text, sizeof text, "0x%02X (%s)", static_cast<unsigned>(result), meaning);
    return text;
}

std::string describeReaderInformation(const uint8_t *information) {
    using namespace rr3036::protocol;
    const uint8_t protocols = information[kProtocolsAt];
    const auto timeLimit = information[kInventoryTimeLimitAt] * kInventoryTimeLimitUnit;
    char text[160];
    std::snprintf(text, sizeof text,
                  "firmware %u.%u, type 0x%02X, protocols 0x%02X (%s), RF power %u dBm, "
                  "inventory time limit %lld ms",
                  information[kFirmwareMajorAt], information[kFirmwareMinorAt],
                  information[kReaderTypeAt], protocols,
                  (protocols & kIso15693Protocol) != 0 ? "ISO/IEC 15693" : "no ISO/IEC 15693",
                  information[kRfPowerAt], static_cast<long long>(timeLimit.count()));
    return text;
}

std::string describeTag(const uint8_t *record) {
    const uint8_t dsfid = record[0];
    const std::optional<std::size_t> zone = ZoneOfDsfid(dsfid);
    std::string uid;
    for (int i = 1; i < RR3036_RECORD_SIZE; ++i) uid += HexByte(record[i]);
    return "DSFID " + HexByte(dsfid) + " " + (zone ? SockZones[*zone].name : "not accepted") +
           ", UID " + uid;
}

}  // namespace tavik::check

#include "reader/emulator/DemoScenes.h"

#include <cctype>

#include "sock/SockZones.h"

namespace rr3036::emulator {
namespace {

using tavik::SockZones;
using tavik::ZoneCount;

// A DSFID of no zone: the tag of another kind.
constexpr uint8_t kOtherKindDsfid = 0x16;
static_assert(!tavik::ZoneOfDsfid(kOtherKindDsfid));

TagRecord tag(uint8_t dsfid, uint8_t serial) {
    return TagRecord{.dsfid = dsfid, .uid = {0xE0, 0x04, 0x01, 0x00, 0x5A, 0x17, 0x00, serial}};
}

// Zone i's own tag carries serial i + 1; the other kind's tag and a zone's second tag follow.
TagRecord zoneTag(std::size_t zone) {
    return tag(SockZones[zone].dsfids[0], static_cast<uint8_t>(zone + 1));
}

std::string lowerCase(std::string text) {
    for (char &c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

std::vector<DemoScene> demoScenes() {
    std::vector<TagRecord> good;
    for (std::size_t zone = 0; zone < ZoneCount; ++zone) good.push_back(zoneTag(zone));
    std::vector<TagRecord> lastMissing(good.begin(), good.end() - 1);
    std::vector<TagRecord> otherKind = lastMissing;
    otherKind.push_back(tag(kOtherKindDsfid, static_cast<uint8_t>(ZoneCount + 1)));
    // As many tags as zones, but the first zone's two and the last zone's none.
    std::vector<TagRecord> twoInFirst = lastMissing;
    twoInFirst.insert(twoInFirst.begin() + 1,
                      tag(SockZones[0].dsfids[1], static_cast<uint8_t>(ZoneCount + 2)));

    const std::string first = lowerCase(SockZones.front().name);
    const std::string last = lowerCase(SockZones.back().name);
    return {
        {"good sock", good},
        {last + " tag missing", lastMissing},
        {"a tag of another kind", otherKind},
        {"two " + first + " tags", twoInFirst},
        {"empty field", {}},
    };
}

}  // namespace rr3036::emulator

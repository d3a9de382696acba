#include "DemoScenes.h"

namespace rr3036::emulator {
namespace {

TagRecord tag(uint8_t dsfid, uint8_t serial) {
    return TagRecord{.dsfid = dsfid, .uid = {0xE0, 0x04, 0x01, 0x00, 0x5A, 0x17, 0x00, serial}};
}

}  // namespace

std::vector<DemoScene> demoScenes() {
    return {
        {"good sock", {tag(0x12, 1), tag(0x13, 2), tag(0x14, 3), tag(0x15, 4)}},
        {"sole tag missing", {tag(0x12, 1), tag(0x13, 2), tag(0x14, 3)}},
        {"a tag of another kind", {tag(0x12, 1), tag(0x13, 2), tag(0x14, 3), tag(0x16, 5)}},
        {"two front tags", {tag(0x12, 1), tag(0x22, 6), tag(0x13, 2), tag(0x14, 3)}},
        {"empty field", {}},
    };
}

}  // namespace rr3036::emulator

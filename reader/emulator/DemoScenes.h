#pragma once

#include <string>
#include <vector>

#include "reader/emulator/TagRecord.h"

namespace rr3036::emulator {

// What --demo lays on the reader in turn, so that every screen of the station
// comes up: a good sock, a missing tag, a tag of another kind, two tags of one
// zone, and an empty field.
struct DemoScene {
    std::string name;
    std::vector<TagRecord> tags;
};

std::vector<DemoScene> demoScenes();

}  // namespace rr3036::emulator

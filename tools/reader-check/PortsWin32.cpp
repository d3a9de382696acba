// On Windows the calls go to the vendor's DLL through the host, which chooses
// its port itself.
#include "tools/reader-check/Ports.h"

namespace tavik::check {

PortChoice choosePort(const LibraryInUse & /*library*/, const std::string & /*port*/) {
    return PortChoice::LeftToLibrary;
}

std::string openedPortDetail(const LibraryInUse & /*library*/) {
    return {};
}

bool reportPortsTried(const LibraryInUse & /*library*/, const RecordingReader & /*reader*/) {
    return false;
}

}  // namespace tavik::check

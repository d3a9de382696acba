// The open step: AutoOpenComPort as the station's Connect makes it.
#include "reader/include/cRR3036_Head.h"
#include "tester/Texts.h"
#include "tools/reader-check/Advice.h"
#include "tools/reader-check/Ports.h"
#include "tools/reader-check/Report.h"
#include "tools/reader-check/Steps.h"

namespace tavik::check {

namespace {

void reportOpenFailure(const LibraryInUse &library, const RecordingReader &reader,
                       const std::string &hostMessages) {
    printStep("open", false,
              "AutoOpenComPort " + describeResult(reader.open.result) +
                  ": no reader; the station shows \"" + texts::FailToOpen + "\"");
    printHostMessages(hostMessages);
    if (reportPortsTried(library, reader)) {
        return;
    }
    printDetail("why:", reader.open.result == RR3036_PORT_IN_USE
                            ? "the reader's port is held by another program (another "
                              "station, a terminal program)"
                            : "the vendor's DLL opened no reader (the reader off, its "
                              "cable loose), or the host stopped (see what it says)");
    printDetail("do:", kMapPort);
}

}  // namespace

bool reportOpen(const LibraryInUse &library, const RecordingReader &reader,
                const std::string &hostMessages, Walk &walk) {
    if (!reader.information.made) {
        reportOpenFailure(library, reader, hostMessages);
        walk.fail(OpenFailed);
        return false;
    }
    printStep("open", true,
              "AutoOpenComPort " + describeResult(reader.open.result) + ": COM" +
                  std::to_string(reader.openedPort) + openedPortDetail(library));
    printHostMessages(hostMessages);
    return true;
}

}  // namespace tavik::check

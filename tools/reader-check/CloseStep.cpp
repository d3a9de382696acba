// The close step: CloseSpecComPort, as the station's Disconnect makes it.
#include "reader/include/cRR3036_Head.h"
#include "tools/reader-check/Report.h"
#include "tools/reader-check/Steps.h"

namespace tavik::check {

void reportClose(const RecordingReader &reader, const UnseenWindow &display,
                 const std::string &hostMessages, Walk &walk) {
    const bool closed = reader.close.made && (reader.close.result & 0xFF) == RR3036_OK;
    printStep("close", closed,
              "CloseSpecComPort " + describeResult(reader.close.result) + "; the station shows \"" +
                  display.statusPanel + "\"");
    printHostMessages(hostMessages);
    if (!closed) {
        printDetail("why:", "the library no longer held the port (its host ended?)");
        printDetail("do:", "run the check again; if it stays, restart the PC");
        walk.fail(CloseFailed);
    }
}

}  // namespace tavik::check

// The information and rf steps: the reader the station found, and its field.
#include "reader/include/cRR3036_Head.h"
#include "tester/HexByte.h"
#include "tester/Texts.h"
#include "tools/reader-check/Report.h"
#include "tools/reader-check/Steps.h"

namespace tavik::check {

bool reportReaderReady(const RecordingReader &reader, const UnseenWindow &display,
                       const std::string &expectedAddress, Walk &walk) {
    const std::string address = HexByte(reader.readerAddress);
    std::string information = "GetReaderInformation " + describeResult(reader.information.result) +
                              ": reader address " + address + ", this station accepts " +
                              expectedAddress;
    if (reader.information.result == RR3036_OK) {
        information += "; " + describeReaderInformation(reader.readerInformation.data());
    }
    if (display.shown(texts::DeviceNotSupported)) {
        printStep("information", false, information);
        printDetail("shows:", std::string("\"") + texts::DeviceNotSupported + "\"");
        printDetail("why:", "the reader is set to address " + address +
                                "; this station was "
                                "built for address " +
                                expectedAddress + " only");
        printDetail("do:", "set the reader's address to " + expectedAddress +
                               " with the vendor's tool, or use a station built for " + address);
        walk.fail(AddressRefused);
        return false;
    }
    printStep("information", true, information);

    if (reader.rf.result != RR3036_OK) {
        printStep("rf", false,
                  "OpenRf " + describeResult(reader.rf.result) +
                      ": the field is off; the "
                      "station shows \"" +
                      texts::FailToOpen + "\"");
        printDetail("why:",
                    "the reader refused to switch its RF field on (an RF fault, or a "
                    "reader of another kind)");
        printDetail("do:",
                    "switch the reader off and on; if it stays so, the reader needs "
                    "service");
        walk.fail(RfFailed);
        return false;
    }
    printStep("rf", true,
              "OpenRf " + describeResult(reader.rf.result) +
                  ": the field is on; the "
                  "station shows \"" +
                  display.statusPanel + "\"");
    return true;
}

}  // namespace tavik::check

/*
 * Turns a result code into a short fixed phrase through a single switch. Each phrase is a string
 * literal, so the pointer stays valid for the whole run and the caller must not free it.
 */
#include "reader/protocol/ResultMeanings.h"

#include "reader/include/cRR3036_Head.h"

namespace rr3036::protocol {

const char *resultMeaning(int32_t result) {
    switch (result) {
        case RR3036_OK:
            return "OK";
        case RR3036_INVENTORY_TIMEOUT:
            return "inventory time ran out, no tag";
        case RR3036_INVENTORY_ABORTED:
            return "reader ended the inventory, no tag";
        case RR3036_NO_TAG:
            return "no tag in the field";
        case RR3036_COMM_LOST:
            return "reader lost, silent or port gone";
        case RR3036_CRC_ERROR:
            return "a reply failed its checksum";
        case RR3036_BAD_FRAME:
            return "a reply was malformed, or the request refused";
        case RR3036_UNKNOWN_COMMAND:
            return "the reader did not know the command";
        case RR3036_WRONG_ADDRESS:
            return "the reply came from another reader address";
        case RR3036_PORT_IN_USE:
            return "the port is held by another program";
        case RR3036_INVALID_ARGUMENT:
            return "null pointer or port not open";
        // A status byte that the protocol does not name ends up here too when handed on as a
        // result, so the caller gets a phrase, not null, for every code.
        default:
            return "an error of the reader or its library";
    }
}

}  // namespace rr3036::protocol

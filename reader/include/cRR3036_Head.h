/* Constants shared by the station and every reader library. */
#ifndef CRR3036_HEAD_H
#define CRR3036_HEAD_H

/* Result codes. The station tells apart RR3036_OK, the empty-field group
 * (TIMEOUT, ABORTED, NO_TAG), RR3036_COMM_LOST and, when opening a port,
 * RR3036_PORT_IN_USE; every other code is shown as an error. */
enum {
    RR3036_OK = 0,
    RR3036_INVENTORY_TIMEOUT = 10, /* inventory time ran out before a tag answered */
    RR3036_INVENTORY_ABORTED = 11, /* reader ended the inventory without a tag */
    RR3036_NO_TAG = 14,            /* no tag in the field */
    RR3036_COMM_LOST = 0x30,       /* reader lost, silent or port gone */
    RR3036_CRC_ERROR = 0x31,       /* a reply failed its checksum */
    RR3036_BAD_FRAME = 0x32,       /* a reply was malformed, or the reader found the request so */
    RR3036_UNKNOWN_COMMAND = 0x33, /* the reader did not know the command */
    RR3036_WRONG_ADDRESS = 0x34,   /* the reply came from another reader address */
    RR3036_PORT_IN_USE = 0x35,     /* the port is held by another program */
    RR3036_INVALID_ARGUMENT = 0x36 /* a null pointer or a port index that is not open */
};

enum {
    RR3036_BROADCAST_ADDRESS = 0xFF, /* addresses any reader */
    RR3036_INVENTORY_MODE = 6,
    RR3036_INVENTORY_OPTION = 0,
    RR3036_RECORD_SIZE = 9, /* DSFID + 8-byte UID */
    RR3036_MAX_TAGS = 255,
    RR3036_INVENTORY_BUFFER_SIZE = 8004
};

#endif

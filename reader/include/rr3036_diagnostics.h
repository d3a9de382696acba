/* Diagnostics of librr3036, our reader library on Linux: not one of the
 * reader vendor's calls, and no other reader library has it. The station
 * never calls it; tavik-reader-check asks it why AutoOpenComPort passed
 * ports by, as the library found it, without trying them again.
 */
#ifndef RR3036_DIAGNOSTICS_H
#define RR3036_DIAGNOSTICS_H

#include <stdint.h>

#include "reader/include/RR3036_DLL_Head.h"

/* What AutoOpenComPort found on a port it tried. */
enum {
    RR3036_PORT_OPENED = 0,        /* a reader answered: the port it opened */
    RR3036_PORT_BUSY = 1,          /* another program holds it */
    RR3036_PORT_ABSENT = 2,        /* no such device */
    RR3036_PORT_NO_PERMISSION = 3, /* this user may not open it */
    RR3036_PORT_NOT_SERIAL = 4,    /* it opened, but not as a serial line */
    RR3036_PORT_NO_ANSWER = 5,     /* nothing answered the reader's question */
    RR3036_PORT_NOT_A_READER = 6   /* an answer came, with a result other than RR3036_OK */
};

#ifdef __cplusplus
extern "C" {
#endif

/* The port at `position` (from 0) of those the last AutoOpenComPort of this
 * process tried, in its order: returns its finding, leaves its name in `port`
 * (cut to portSize - 1 bytes, ended by a NUL) and, for
 * RR3036_PORT_NOT_A_READER, the answer's result in *answer. -1 past the last
 * port tried. */
RR3036_API int32_t rr3036_port_tried(int32_t position, char *port, int32_t portSize,
                                     int32_t *answer);

#ifdef __cplusplus
}
#endif

#endif

#include "tools/reader-check/PortOption.h"

namespace tavik::check {

const char *const kPortSynopsis = " [--port COM<n>|DEVICE]";
const char *const kPortOption =
    "  --port PORT     check only this port: COM<n> as the station names it, or a\n"
    "                  device such as /dev/ttyUSB0 (our reader library only: the\n"
    "                  vendor's DLL chooses its port itself)\n";

}  // namespace tavik::check

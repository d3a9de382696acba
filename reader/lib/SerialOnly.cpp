// Our RR3036.dll stands in for the vendor's: it speaks our protocol only.
#include "SerialBackend.h"

rr3036::ReaderBackend &rr3036::chosenBackend() {
    return serialBackend();
}

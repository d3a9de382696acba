// Our RR3036.dll stands in for the vendor's: it speaks our protocol only.
#include "reader/api/ChosenBackend.h"
#include "reader/lib/SerialBackend.h"

rr3036::ReaderCalls &rr3036::chosenBackend() {
    return serialBackend();
}

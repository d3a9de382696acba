// Our RR3036.dll stands in for the vendor's: it speaks our protocol only.
#include "ChosenBackend.h"
#include "SerialBackend.h"

rr3036::ReaderCalls &rr3036::chosenBackend() {
    return serialBackend();
}

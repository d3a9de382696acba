// A helper DLL that fake-reader-with-helper imports by name: where the host
// lets the loader look for it is what the tests of the vendor DLL's imports see.
#include <cstdint>

extern "C" __declspec(dllexport) int32_t FakeHelperAnswer() {
    return 42;
}

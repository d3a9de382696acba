// Makes fake-reader-with-helper import tavik-fake-helper.dll: an exported
// function calls it, so the import stays and the loader must find the helper
// before the DLL loads.
#include <cstdint>

extern "C" __declspec(dllimport) int32_t FakeHelperAnswer();

extern "C" int32_t FakeHelperAnswerThrough() {
    return FakeHelperAnswer();
}

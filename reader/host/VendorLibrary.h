#pragma once

#include <windows.h>

#include <array>
#include <string>

#include "reader/vendor/ReaderFunctions.h"
#include "reader/wire/Wire.h"

namespace rr3036::host {

// The vendor's DLL and its five functions, found by plain or decorated name.
// What cannot be had is said on standard error once, and every call to it is
// answered with an error reply.
class VendorLibrary {
  public:
    explicit VendorLibrary(const std::wstring &path);
    ~VendorLibrary();
    VendorLibrary(const VendorLibrary &) = delete;
    VendorLibrary &operator=(const VendorLibrary &) = delete;

    // Loaded with all five functions.
    bool complete() const;

    // Calls the function as the station does, with the values of a request
    // decodeRequest completed.
    bridge::wire::Reply call(const bridge::wire::Request &request);

  private:
    FARPROC resolve(const vendor::ReaderFunction &wanted) const;

    HMODULE module_ = nullptr;
    // In the order of vendor::ReaderFunctions and wire::kCalls; null where the DLL lacks it.
    std::array<FARPROC, vendor::ReaderFunctions.size()> functions_{};
    uint8_t inventoryBuffer_[RR3036_INVENTORY_BUFFER_SIZE] = {};
};

}  // namespace rr3036::host

#pragma once

#include <windows.h>

#include <string>

#include "reader/include/RR3036_DLL_Head.h"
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

    // Calls the function as the station does, with the request's values.
    bridge::wire::Reply call(const bridge::wire::Request &request);

  private:
    template <typename Function>
    void resolve(Function &function, const vendor::ReaderFunction &wanted);

    HMODULE module_ = nullptr;
    decltype(&::AutoOpenComPort) autoOpenComPort_ = nullptr;
    decltype(&::GetReaderInformation) getReaderInformation_ = nullptr;
    decltype(&::OpenRf) openRf_ = nullptr;
    decltype(&::Inventory) inventory_ = nullptr;
    decltype(&::CloseSpecComPort) closeSpecComPort_ = nullptr;
    uint8_t inventoryBuffer_[RR3036_INVENTORY_BUFFER_SIZE] = {};
};

}  // namespace rr3036::host

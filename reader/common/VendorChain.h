#pragma once
// Where librr3036 looks for the vendor's DLL and what serves it, for the
// library's bridge and for programs that tell what the library will use.
#include <string>

namespace rr3036 {

struct VendorChain {
    std::string dll;  // RR3036_VENDOR_DLL; empty: the library speaks our protocol
    std::string wine;
    std::string host;
};

// `library` is the file of librr3036: the host lies beside it (where
// `cmake --install` puts both, and the build tree links the win32-host
// build's) unless RR3036_HOST names another.
VendorChain findVendorChain(const std::string &library);

}  // namespace rr3036

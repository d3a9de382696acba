#include "VendorLibrary.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace rr3036::host {

using bridge::wire::Call;
using bridge::wire::HostStatus;
using bridge::wire::Reply;
using bridge::wire::Request;

VendorLibrary::VendorLibrary(const std::wstring &path) {
    module_ = LoadLibraryW(path.c_str());
    if (module_ == nullptr) {
        std::fprintf(stderr, "rr3036-host: cannot load %ls (error %lu)\n", path.c_str(),
                     GetLastError());
        return;
    }
    using vendor::readerFunction;
    resolve(autoOpenComPort_, readerFunction("AutoOpenComPort"));
    resolve(getReaderInformation_, readerFunction("GetReaderInformation"));
    resolve(openRf_, readerFunction("OpenRf"));
    resolve(inventory_, readerFunction("Inventory"));
    resolve(closeSpecComPort_, readerFunction("CloseSpecComPort"));
}

VendorLibrary::~VendorLibrary() {
    if (module_ != nullptr) {
        FreeLibrary(module_);
    }
}

template <typename Function>
void VendorLibrary::resolve(Function &function, const vendor::ReaderFunction &wanted) {
    for (const std::string &candidate : vendor::exportNames(wanted)) {
        if (FARPROC found = GetProcAddress(module_, candidate.c_str())) {
            // Through void(*)(): the one function pointer type any other converts from quietly.
            function = reinterpret_cast<Function>(reinterpret_cast<void (*)()>(found));
            return;
        }
    }
    const std::string name(wanted.name);
    std::fprintf(stderr, "rr3036-host: the library lacks %s\n", name.c_str());
}

bool VendorLibrary::complete() const {
    return autoOpenComPort_ != nullptr && getReaderInformation_ != nullptr && openRf_ != nullptr &&
           inventory_ != nullptr && closeSpecComPort_ != nullptr;
}

Reply VendorLibrary::call(const Request &request) {
    if (module_ == nullptr) {
        return bridge::wire::errorReply(request.call, HostStatus::LibraryMissing);
    }
    Reply reply;
    reply.call = request.call;
    reply.readerAddress = request.readerAddress;
    reply.portIndex = request.portIndex;
    reply.inventoryMode = request.inventoryMode;
    reply.inventoryOption = request.inventoryOption;
    reply.tagCount = request.tagCount;
    uint8_t *scratch = reply.scratch.data();
    const auto missing = [&] {
        return bridge::wire::errorReply(request.call, HostStatus::FunctionMissing);
    };
    switch (request.call) {
        case Call::AutoOpenComPort:
            if (autoOpenComPort_ == nullptr) {
                return missing();
            }
            reply.result = autoOpenComPort_(scratch, &reply.readerAddress, &reply.portIndex);
            break;
        case Call::GetReaderInformation: {
            if (getReaderInformation_ == nullptr) {
                return missing();
            }
            const auto areas = bridge::wire::informationScratchAreas(scratch);
            reply.result = getReaderInformation_(&reply.readerAddress, areas[0], areas[1], areas[2],
                                                 areas[3], request.portIndex);
            break;
        }
        case Call::OpenRf:
            if (openRf_ == nullptr) {
                return missing();
            }
            reply.result = openRf_(&reply.readerAddress, request.portIndex);
            break;
        case Call::Inventory:
            if (inventory_ == nullptr) {
                return missing();
            }
            reply.result =
                inventory_(&reply.readerAddress, &reply.inventoryMode, &reply.inventoryOption,
                           inventoryBuffer_, &reply.tagCount, request.portIndex);
            std::copy_n(inventoryBuffer_, reply.recordBytes(), reply.records.begin());
            break;
        case Call::CloseSpecComPort:
            if (closeSpecComPort_ == nullptr) {
                return missing();
            }
            reply.result = closeSpecComPort_(request.portIndex);
            break;
    }
    return reply;
}

}  // namespace rr3036::host

#include "reader/host/VendorLibrary.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "reader/include/RR3036_DLL_Head.h"
#include "reader/vendor/PeHeaders.h"
#include "reader/windows/BesideProgram.h"
#include "reader/windows/SystemMessage.h"
#include "reader/wire/HostMessages.h"

namespace rr3036::host {

namespace {

std::wstring fullPath(const std::wstring &path) {
    std::wstring full(MAX_PATH, L'\0');
    DWORD length = 0;
    while ((length = GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(),
                                      nullptr)) > full.size()) {
        full.resize(length);
    }
    if (length == 0) {
        return path;
    }
    full.resize(length);
    return full;
}

std::wstring folderOf(const std::wstring &path) {
    return path.substr(0, path.find_last_of(L"\\/") + 1);
}

// The DLLs the DLL at `path` imports that are in none of the folders the
// loader looks in, as "; not found beside it nor in the host's or the
// system's folders: a.dll, b.dll"; empty when each is there (the failure lies
// elsewhere).
std::string importsNotFound(const std::wstring &path) {
    wchar_t system[MAX_PATH + 1];
    const UINT systemLength = GetSystemDirectoryW(system, MAX_PATH + 1);
    const std::wstring folders[] = {
        folderOf(path), folderOf(windows::besideProgram(L"")),
        systemLength > 0 && systemLength <= MAX_PATH ? std::wstring(system) + L"\\" : L""};
    std::string names;
    for (const std::string &name :
         vendor::readPeHeaders(vendor::readFileBytes(path).value_or(std::vector<uint8_t>{}))
             .imports) {
        // API set names are no files; the loader maps them.
        if (name.starts_with("api-ms-") || name.starts_with("ext-ms-")) {
            continue;
        }
        const std::wstring wide(name.begin(), name.end());
        const bool found =
            GetModuleHandleW(wide.c_str()) != nullptr ||
            std::any_of(std::begin(folders), std::end(folders), [&](const std::wstring &folder) {
                return !folder.empty() &&
                       GetFileAttributesW((folder + wide).c_str()) != INVALID_FILE_ATTRIBUTES;
            });
        if (!found) {
            names += (names.empty() ? "" : ", ") + name;
        }
    }
    return names.empty()
               ? names
               : "; not found beside it nor in the host's or the system's folders: " + names;
}

// `found` as the function its C declaration says, through void(*)(): the one
// function pointer type any other converts from quietly.
template <typename Function>
Function declared(FARPROC found) {
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(found));
}

}  // namespace

using bridge::wire::Call;
using bridge::wire::HostStatus;
using bridge::wire::Reply;
using bridge::wire::Request;

VendorLibrary::VendorLibrary(const std::wstring &path) {
    // Its imports from its own folder, the host's and the system's, never
    // from the working folder or PATH, where anyone may have put a DLL of that
    // name. The DLL's own folder is known only from a full path.
    const std::wstring dll = fullPath(path);
    module_ = LoadLibraryExW(dll.c_str(), nullptr,
                             LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
    if (module_ == nullptr) {
        const DWORD error = GetLastError();
        std::fprintf(stderr, "%s%ls: %ls%s\n", bridge::kDllNotLoaded, dll.c_str(),
                     windows::systemMessage(error).c_str(), importsNotFound(dll).c_str());
        return;
    }
    static_assert(bridge::wire::kCalls.size() == vendor::ReaderFunctions.size());
    std::ranges::transform(
        vendor::ReaderFunctions, functions_.begin(),
        [this](const vendor::ReaderFunction &wanted) { return resolve(wanted); });
}

VendorLibrary::~VendorLibrary() {
    if (module_ != nullptr) {
        FreeLibrary(module_);
    }
}

FARPROC VendorLibrary::resolve(const vendor::ReaderFunction &wanted) const {
    for (const std::string &candidate : vendor::exportNames(wanted)) {
        if (FARPROC found = GetProcAddress(module_, candidate.c_str())) {
            return found;
        }
    }
    const std::string name(wanted.name);
    std::fprintf(stderr, "rr3036-host: the library lacks %s\n", name.c_str());
    return nullptr;
}

bool VendorLibrary::complete() const {
    return std::ranges::none_of(functions_, [](FARPROC function) { return function == nullptr; });
}

Reply VendorLibrary::call(const Request &request) {
    if (module_ == nullptr) {
        return bridge::wire::errorReply(request.call, HostStatus::LibraryMissing);
    }
    const FARPROC function = functions_[bridge::wire::callRow(request.call)];
    if (function == nullptr) {
        return bridge::wire::errorReply(request.call, HostStatus::FunctionMissing);
    }
    Reply reply;
    reply.call = request.call;
    reply.readerAddress = request.readerAddress;
    reply.portIndex = request.portIndex;
    reply.inventoryMode = request.inventoryMode;
    reply.inventoryOption = request.inventoryOption;
    reply.tagCount = request.tagCount;
    uint8_t *scratch = reply.scratch.data();
    switch (request.call) {
        case Call::AutoOpenComPort:
            reply.result = declared<decltype(&::AutoOpenComPort)>(function)(
                scratch, &reply.readerAddress, &reply.portIndex);
            break;
        case Call::GetReaderInformation: {
            const auto areas = bridge::wire::informationScratchAreas(scratch);
            reply.result = declared<decltype(&::GetReaderInformation)>(function)(
                &reply.readerAddress, areas[0], areas[1], areas[2], areas[3], request.portIndex);
            break;
        }
        case Call::OpenRf:
            reply.result =
                declared<decltype(&::OpenRf)>(function)(&reply.readerAddress, request.portIndex);
            break;
        case Call::Inventory:
            reply.result = declared<decltype(&::Inventory)>(function)(
                &reply.readerAddress, &reply.inventoryMode, &reply.inventoryOption,
                inventoryBuffer_, &reply.tagCount, request.portIndex);
            std::copy_n(inventoryBuffer_, reply.recordBytes(), reply.records.begin());
            break;
        case Call::CloseSpecComPort:
            reply.result = declared<decltype(&::CloseSpecComPort)>(function)(request.portIndex);
            break;
    }
    return reply;
}

}  // namespace rr3036::host

// The exported C functions: argument checks and the port table around the
// reader commands, or, with RR3036_VENDOR_DLL set, the vendor's DLL through
// rr3036-host under Wine. Nothing here lets an exception or a bad pointer through.
#include <algorithm>
#include <exception>
#include <memory>
#include <span>

#include "OpenPorts.h"
#include "PortCandidates.h"
#include "RR3036_DLL_Head.h"
#include "ReaderCommands.h"
#include "SerialLine.h"
#include "VendorBridge.h"
#include "cRR3036_Head.h"

namespace {

using rr3036::OpenPorts;

// Runs one call and turns a std::exception into RR3036_COMM_LOST, so C callers get a result code
// instead of a C++ exception. It is noexcept, so work that may throw belongs inside the lambda
// passed to it.
template <typename Call>
int32_t guarded(Call call) noexcept {
    try {
        return call();
    } catch (const std::exception &) {
        return RR3036_COMM_LOST;
    }
}

}  // namespace

extern "C" {

RR3036_API int32_t RR3036_CALL AutoOpenComPort(uint8_t *scratch4, uint8_t *ReaderAddress,
                                               int32_t *PortIndex) {
    // The bridge is asked before any argument is checked or written, so in that mode the caller's
    // pointers and port number are passed on exactly as given.
    if (auto *bridge = rr3036::bridge::vendorBridge()) {
        return bridge->autoOpenComPort(scratch4, ReaderAddress, PortIndex);
    }
    (void)scratch4;
    // Set before the argument check, so every failure below leaves -1 here, even when only
    // ReaderAddress is null.
    if (PortIndex != nullptr) {
        *PortIndex = -1;
    }
    if (ReaderAddress == nullptr || PortIndex == nullptr) {
        return RR3036_INVALID_ARGUMENT;
    }
    return guarded([&] {
        // Only affects the code returned when no reader is found; a busy port does not stop the
        // search.
        bool sawPortInUse = false;
        const auto candidates = rr3036::listPortCandidates();
        for (size_t position = 0; position < candidates.size(); ++position) {
            rr3036::OpenFailure failure = rr3036::OpenFailure::None;
            auto line = rr3036::openSerialLine(candidates[position], failure);
            if (!line) {
                sawPortInUse = sawPortInUse || failure == rr3036::OpenFailure::InUse;
                continue;
            }
            // The link owns the line from here on. When the reader does not answer, leaving this
            // pass of the loop destroys both, which releases the port before the next candidate is
            // tried.
            auto link = std::make_unique<rr3036::ReaderLink>(std::move(line));
            // Broadcast, not the caller's address: the address a previous reader
            // left must not hide the reader now on the port.
            uint8_t address = RR3036_BROADCAST_ADDRESS;
            rr3036::protocol::ReaderInformation information{};
            // On success this replaces the broadcast address with the reader's own and stores its
            // inventory time limit in the link, so the link kept in the table already carries it.
            if (rr3036::readReaderInformation(*link, address, information) != RR3036_OK) {
                continue;
            }
            // The caller's outputs are written only after the link is in the table. If adding it
            // throws, PortIndex still holds -1 and ReaderAddress is untouched.
            const int32_t index = rr3036::portIndexOf(candidates[position], position);
            OpenPorts::instance().add(index, std::move(link));
            *ReaderAddress = address;
            *PortIndex = index;
            // The casts give both returns the same type, which a lambda with a deduced return type
            // requires.
            return static_cast<int32_t>(RR3036_OK);
        }
        // With one candidate busy and two silent the result is RR3036_PORT_IN_USE; with all
        // silent, or no candidates at all, it is RR3036_COMM_LOST.
        return static_cast<int32_t>(sawPortInUse ? RR3036_PORT_IN_USE : RR3036_COMM_LOST);
    });
}

RR3036_API int32_t RR3036_CALL GetReaderInformation(uint8_t *ReaderAddress, uint8_t *scratch6a,
                                                    uint8_t *scratch1a, uint8_t *scratch6b,
                                                    uint8_t *scratch1b, int32_t PortIndex) {
    if (auto *bridge = rr3036::bridge::vendorBridge()) {
        return bridge->getReaderInformation(ReaderAddress, scratch6a, scratch1a, scratch6b,
                                            scratch1b, PortIndex);
    }
    (void)scratch1a;
    (void)scratch6b;
    (void)scratch1b;
    rr3036::ReaderLink *link = OpenPorts::instance().find(PortIndex);
    if (ReaderAddress == nullptr || link == nullptr) {
        return RR3036_INVALID_ARGUMENT;
    }
    return guarded([&] {
        rr3036::protocol::ReaderInformation information{};
        // The address is passed by reference: a caller that sends the broadcast address gets the
        // answering reader's own address back on success.
        const int32_t result = rr3036::readReaderInformation(*link, *ReaderAddress, information);
        // This buffer is optional and is filled only on success; when given, it must have room for
        // the whole ReaderInformation.
        if (result == RR3036_OK && scratch6a != nullptr) {
            std::copy(information.begin(), information.end(), scratch6a);
        }
        return result;
    });
}

RR3036_API int32_t RR3036_CALL OpenRf(uint8_t *ReaderAddress, int32_t PortIndex) {
    if (auto *bridge = rr3036::bridge::vendorBridge()) {
        return bridge->openRf(ReaderAddress, PortIndex);
    }
    rr3036::ReaderLink *link = OpenPorts::instance().find(PortIndex);
    if (ReaderAddress == nullptr || link == nullptr) {
        return RR3036_INVALID_ARGUMENT;
    }
    // Here the address goes by value, so the caller's byte stays as it was.
    return guarded([&] { return rr3036::switchRfOn(*link, *ReaderAddress); });
}

RR3036_API int32_t RR3036_CALL Inventory(uint8_t *ReaderAddress, uint8_t *InventoryMode,
                                         uint8_t *InventoryOption, uint8_t *InventoryBuffer,
                                         uint8_t *TagCount, int32_t PortIndex) {
    if (auto *bridge = rr3036::bridge::vendorBridge()) {
        return bridge->inventory(ReaderAddress, InventoryMode, InventoryOption, InventoryBuffer,
                                 TagCount, PortIndex);
    }
    rr3036::ReaderLink *link = OpenPorts::instance().find(PortIndex);
    // The null checks come first because the last two conditions read through InventoryMode and
    // InventoryOption.
    if (ReaderAddress == nullptr || InventoryMode == nullptr || InventoryOption == nullptr ||
        InventoryBuffer == nullptr || TagCount == nullptr || link == nullptr ||
        *InventoryMode != RR3036_INVENTORY_MODE || *InventoryOption != RR3036_INVENTORY_OPTION) {
        return RR3036_INVALID_ARGUMENT;
    }
    return guarded([&] {
        // The interface carries no buffer length, so the caller must provide room for the largest
        // reply, whatever number of tags is expected.
        const std::span<uint8_t> records(InventoryBuffer, RR3036_MAX_TAGS * RR3036_RECORD_SIZE);
        // TagCount is written only on success; after any other result it still holds the caller's
        // old value.
        return rr3036::runInventory(*link, *ReaderAddress, records, *TagCount);
    });
}

RR3036_API int32_t RR3036_CALL CloseSpecComPort(int32_t PortIndex) {
    if (auto *bridge = rr3036::bridge::vendorBridge()) {
        return bridge->closeSpecComPort(PortIndex);
    }
    // A port number the table cannot close, such as one already closed, counts as an invalid
    // argument.
    return OpenPorts::instance().close(PortIndex) ? RR3036_OK : RR3036_INVALID_ARGUMENT;
}

}  // extern "C"

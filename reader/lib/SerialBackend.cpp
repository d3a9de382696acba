/*
 * Serves the reader calls from this process, over serial lines it opens itself. Opening searches
 * the candidate ports and puts the first link whose reader answers into the OpenPorts table; the
 * other calls look their link up there by port number, so they need an earlier successful open.
 * Each search also records what happened on every port it tried, and that list can be read
 * separately. One shared object holds the list, with a mutex around it.
 */
#include "reader/lib/SerialBackend.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <span>

#include "reader/include/cRR3036_Head.h"
#include "reader/include/rr3036_diagnostics.h"
#include "reader/lib/OpenPorts.h"
#include "reader/lib/ReaderCommands.h"
#include "reader/lib/SerialLine.h"
#include "reader/ports/PortCandidates.h"

namespace rr3036 {

namespace {

class SerialBackend final : public ReaderCalls {
  public:
    int32_t AutoOpenComPort(uint8_t * /*scratch4*/, uint8_t *readerAddress,
                            int32_t *portIndex) override {
        // Done ahead of the check below so that a refused call also leaves -1 behind.
        if (portIndex != nullptr) {
            *portIndex = -1;
        }
        if (readerAddress == nullptr || portIndex == nullptr) {
            return RR3036_INVALID_ARGUMENT;
        }
        return openFirstReader(*readerAddress, *portIndex);
    }

    int32_t GetReaderInformation(uint8_t *readerAddress, uint8_t *scratch6a,
                                 uint8_t * /*scratch1a*/, uint8_t * /*scratch6b*/,
                                 uint8_t * /*scratch1b*/, int32_t portIndex) override {
        // The lookup gives null for a port that is not open, which the next check reports as an
        // invalid argument.
        ReaderLink *link = OpenPorts::instance().find(portIndex);
        if (readerAddress == nullptr || link == nullptr) {
            return RR3036_INVALID_ARGUMENT;
        }
        protocol::ReaderInformation information{};
        // On success this also overwrites the caller's address with the one the reader answered
        // from.
        const int32_t result = readReaderInformation(*link, *readerAddress, information);
        if (result == RR3036_OK && scratch6a != nullptr) {
            std::copy(information.begin(), information.end(), scratch6a);
        }
        return result;
    }

    int32_t OpenRf(uint8_t *readerAddress, int32_t portIndex) override {
        ReaderLink *link = OpenPorts::instance().find(portIndex);
        if (readerAddress == nullptr || link == nullptr) {
            return RR3036_INVALID_ARGUMENT;
        }
        return switchRfOn(*link, *readerAddress);
    }

    int32_t Inventory(uint8_t *readerAddress, uint8_t *inventoryMode, uint8_t *inventoryOption,
                      uint8_t *inventoryBuffer, uint8_t *tagCount, int32_t portIndex) override {
        ReaderLink *link = OpenPorts::instance().find(portIndex);
        // Order matters: the mode and option are dereferenced only once their pointers are known
        // not to be null.
        if (readerAddress == nullptr || inventoryMode == nullptr || inventoryOption == nullptr ||
            inventoryBuffer == nullptr || tagCount == nullptr || link == nullptr ||
            *inventoryMode != RR3036_INVENTORY_MODE ||
            *inventoryOption != RR3036_INVENTORY_OPTION) {
            return RR3036_INVALID_ARGUMENT;
        }
        // The size is assumed, not measured: the caller's buffer must hold RR3036_MAX_TAGS
        // records.
        const std::span<uint8_t> records(inventoryBuffer, RR3036_MAX_TAGS * RR3036_RECORD_SIZE);
        return runInventory(*link, *readerAddress, records, *tagCount);
    }

    int32_t CloseSpecComPort(int32_t portIndex) override {
        return OpenPorts::instance().close(portIndex) ? RR3036_OK : RR3036_INVALID_ARGUMENT;
    }

    // Returns a copy made under the lock, so the caller can use it while another search replaces
    // the list.
    std::vector<PortTried> portsTried() {
        std::lock_guard lock(triedMutex_);
        return tried_;
    }

  private:
    // The search fills a local list and takes the lock only to store it, so portsTried() never
    // waits for slow ports. If the search throws, the previous list stays.
    int32_t openFirstReader(uint8_t &readerAddress, int32_t &portIndex) {
        std::vector<PortTried> tried;
        const int32_t result = openFirstReader(readerAddress, portIndex, tried);
        std::lock_guard lock(triedMutex_);
        tried_ = std::move(tried);
        return result;
    }

    // Static, so it cannot touch the shared list; everything it learns goes into `tried`, one
    // entry per port in the order visited. Ports after the first answering reader are not visited
    // and get no entry.
    static int32_t openFirstReader(uint8_t &readerAddress, int32_t &portIndex,
                                   std::vector<PortTried> &tried) {
        bool sawPortInUse = false;
        const auto candidates = listPortCandidates();
        for (size_t position = 0; position < candidates.size(); ++position) {
            OpenFailure failure = OpenFailure::None;
            auto line = openSerialLine(candidates[position], failure);
            if (!line) {
                sawPortInUse = sawPortInUse || failure == OpenFailure::InUse;
                // The values of OpenFailure are the diagnostic findings themselves, so a cast is
                // enough. The 0 stands where a reader's result would be, as nothing was sent.
                tried.push_back({candidates[position], static_cast<int32_t>(failure), 0});
                continue;
            }
            auto link = std::make_unique<ReaderLink>(std::move(line));
            // Broadcast, not the caller's address: the address a previous reader
            // left must not hide the reader now on the port.
            uint8_t address = RR3036_BROADCAST_ADDRESS;
            protocol::ReaderInformation information{};
            const int32_t answer = readReaderInformation(*link, address, information);
            // Silence and a wrong answer are told apart: RR3036_COMM_LOST becomes
            // RR3036_PORT_NO_ANSWER, while RR3036_CRC_ERROR, say, becomes
            // RR3036_PORT_NOT_A_READER. The original result is kept beside the finding.
            if (answer != RR3036_OK) {
                tried.push_back(
                    {candidates[position],
                     answer == RR3036_COMM_LOST ? RR3036_PORT_NO_ANSWER : RR3036_PORT_NOT_A_READER,
                     answer});
                continue;
            }
            tried.push_back({candidates[position], RR3036_PORT_OPENED, RR3036_OK});
            // The link moves into the table before the outputs are set, so the caller never
            // receives a number whose link was not stored.
            const int32_t index = portIndexOf(candidates[position], position);
            OpenPorts::instance().add(index, std::move(link));
            readerAddress = address;
            portIndex = index;
            return RR3036_OK;
        }
        // One busy port outweighs any number of silent or absent ones, since the reader may be
        // behind it.
        return sawPortInUse ? RR3036_PORT_IN_USE : RR3036_COMM_LOST;
    }

    // Guards tried_ only, not the search or the open ports.
    std::mutex triedMutex_;
    std::vector<PortTried> tried_;
};

// Built on first use and shared by both functions below; returning the concrete type gives access
// to portsTried(), which is not one of the overridden calls.
SerialBackend &theSerialBackend() {
    static SerialBackend backend;
    return backend;
}

}  // namespace

ReaderCalls &serialBackend() {
    return theSerialBackend();
}

std::vector<PortTried> portsTriedByLastOpen() {
    return theSerialBackend().portsTried();
}

}  // namespace rr3036

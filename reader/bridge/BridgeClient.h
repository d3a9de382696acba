#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "reader/bridge/HostProcess.h"
#include "reader/calls/ReaderCalls.h"
#include "reader/wire/Wire.h"

namespace rr3036::bridge {

// The five calls of the reader library, forwarded to rr3036-host. The host is
// started by AutoOpenComPort when none runs; a host that dies, misses a call's
// bound or answers garbage is ended and the call gives RR3036_COMM_LOST.
// An open that starts the host is allowed what `startBound` gives, read at
// each start.
class BridgeClient final : public ReaderCalls {
  public:
    using StartBound = std::function<milliseconds()>;

    explicit BridgeClient(
        HostStarter startHost, StartBound startBound = [] { return kOpenBound; })
        : startHost_(std::move(startHost)), startBound_(std::move(startBound)) {}

    int32_t AutoOpenComPort(uint8_t *scratch4, uint8_t *readerAddress, int32_t *portIndex) override;
    int32_t GetReaderInformation(uint8_t *readerAddress, uint8_t *scratch6a, uint8_t *scratch1a,
                                 uint8_t *scratch6b, uint8_t *scratch1b,
                                 int32_t portIndex) override;
    int32_t OpenRf(uint8_t *readerAddress, int32_t portIndex) override;
    int32_t Inventory(uint8_t *readerAddress, uint8_t *inventoryMode, uint8_t *inventoryOption,
                      uint8_t *inventoryBuffer, uint8_t *tagCount, int32_t portIndex) override;
    int32_t CloseSpecComPort(int32_t portIndex) override;

  private:
    // One request and its reply within the call's bound; false (host ended)
    // when the host is not there or fails.
    bool exchange(const wire::Request &request, wire::Reply &reply);
    bool exchangeWithHost(const wire::Request &request, wire::Reply &reply);

    HostStarter startHost_;
    StartBound startBound_;
    std::unique_ptr<HostProcess> host_;
    std::vector<uint8_t> received_;
};

}  // namespace rr3036::bridge

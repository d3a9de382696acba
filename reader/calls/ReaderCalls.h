#pragma once

// The five calls of the reader library as one C++ interface: what the tester
// logic calls, what our library's back-ends and the bridge client serve, and
// what the test doubles and watchers stand in for.

#include <cstdint>
#include <string_view>
#include <type_traits>

#include "reader/include/RR3036_DLL_Head.h"
#include "reader/vendor/ReaderFunctions.h"

namespace rr3036 {

class ReaderCalls {
  public:
    virtual ~ReaderCalls() = default;

    virtual int32_t AutoOpenComPort(uint8_t *scratch4, uint8_t *ReaderAddress,
                                    int32_t *PortIndex) = 0;
    virtual int32_t GetReaderInformation(uint8_t *ReaderAddress, uint8_t *scratch6a,
                                         uint8_t *scratch1a, uint8_t *scratch6b, uint8_t *scratch1b,
                                         int32_t PortIndex) = 0;
    virtual int32_t OpenRf(uint8_t *ReaderAddress, int32_t PortIndex) = 0;
    virtual int32_t Inventory(uint8_t *ReaderAddress, uint8_t *InventoryMode,
                              uint8_t *InventoryOption, uint8_t *InventoryBuffer, uint8_t *TagCount,
                              int32_t PortIndex) = 0;
    virtual int32_t CloseSpecComPort(int32_t PortIndex) = 0;
};

// Hands every call to another reader unchanged, so that one that watches or
// times some calls overrides only those and passes them on through this base.
class ForwardingCalls : public ReaderCalls {
  public:
    explicit ForwardingCalls(ReaderCalls &next) : next_(next) {}

    int32_t AutoOpenComPort(uint8_t *scratch4, uint8_t *ReaderAddress,
                            int32_t *PortIndex) override {
        return next_.AutoOpenComPort(scratch4, ReaderAddress, PortIndex);
    }
    int32_t GetReaderInformation(uint8_t *ReaderAddress, uint8_t *scratch6a, uint8_t *scratch1a,
                                 uint8_t *scratch6b, uint8_t *scratch1b,
                                 int32_t PortIndex) override {
        return next_.GetReaderInformation(ReaderAddress, scratch6a, scratch1a, scratch6b, scratch1b,
                                          PortIndex);
    }
    int32_t OpenRf(uint8_t *ReaderAddress, int32_t PortIndex) override {
        return next_.OpenRf(ReaderAddress, PortIndex);
    }
    int32_t Inventory(uint8_t *ReaderAddress, uint8_t *InventoryMode, uint8_t *InventoryOption,
                      uint8_t *InventoryBuffer, uint8_t *TagCount, int32_t PortIndex) override {
        return next_.Inventory(ReaderAddress, InventoryMode, InventoryOption, InventoryBuffer,
                               TagCount, PortIndex);
    }
    int32_t CloseSpecComPort(int32_t PortIndex) override {
        return next_.CloseSpecComPort(PortIndex);
    }

  private:
    ReaderCalls &next_;
};

// Each call of the interface has the C function's types and the argument count
// that the vendor's list decorates its export names with, so that neither can
// drift from the interface unnoticed.
namespace calls_check {

template <typename Result, typename... Arguments>
std::type_identity<Result(Arguments...)> plainCall(Result(RR3036_CALL *)(Arguments...));
template <typename Result, typename Class, typename... Arguments>
std::type_identity<Result(Arguments...)> plainCall(Result (Class::*)(Arguments...));

template <typename Result, typename Class, typename... Arguments>
consteval int argumentCount(Result (Class::*)(Arguments...)) {
    return sizeof...(Arguments);
}

template <auto exported, auto member>
consteval bool matches(std::string_view name) {
    return std::is_same_v<decltype(plainCall(exported)), decltype(plainCall(member))> &&
           argumentCount(member) == vendor::readerFunction(name).argumentCount;
}

static_assert(matches<&::AutoOpenComPort, &ReaderCalls::AutoOpenComPort>("AutoOpenComPort"));
static_assert(
    matches<&::GetReaderInformation, &ReaderCalls::GetReaderInformation>("GetReaderInformation"));
static_assert(matches<&::OpenRf, &ReaderCalls::OpenRf>("OpenRf"));
static_assert(matches<&::Inventory, &ReaderCalls::Inventory>("Inventory"));
static_assert(matches<&::CloseSpecComPort, &ReaderCalls::CloseSpecComPort>("CloseSpecComPort"));

}  // namespace calls_check

}  // namespace rr3036

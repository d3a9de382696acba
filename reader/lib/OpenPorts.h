#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

#include "reader/lib/ReaderLink.h"

namespace rr3036 {

// The ports this process holds, by PortIndex. The station calls from one
// thread; the lock keeps other callers from corrupting the table.
class OpenPorts {
  public:
    static OpenPorts &instance();

    void add(int32_t portIndex, std::unique_ptr<ReaderLink> link);
    // Null when the index is not open.
    ReaderLink *find(int32_t portIndex);
    // False when the index was not open.
    bool close(int32_t portIndex);

  private:
    std::mutex mutex_;
    std::map<int32_t, std::unique_ptr<ReaderLink>> links_;
};

}  // namespace rr3036

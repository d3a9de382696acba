/*
 * Keeps reader links in one process-wide table under a lock.
 */
#include "reader/lib/OpenPorts.h"

namespace rr3036 {

OpenPorts &OpenPorts::instance() {
    static OpenPorts ports;
    return ports;
}

void OpenPorts::add(int32_t portIndex, std::unique_ptr<ReaderLink> link) {
    std::lock_guard lock(mutex_);
    links_[portIndex] = std::move(link);
}

// The pointer outlives the lock: close, or add with the same index, destroys the link it points
// to.
ReaderLink *OpenPorts::find(int32_t portIndex) {
    std::lock_guard lock(mutex_);
    const auto found = links_.find(portIndex);
    return found == links_.end() ? nullptr : found->second.get();
}

bool OpenPorts::close(int32_t portIndex) {
    std::lock_guard lock(mutex_);
    return links_.erase(portIndex) == 1;
}

}  // namespace rr3036

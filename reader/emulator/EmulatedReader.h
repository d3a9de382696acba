#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

#include "reader/emulator/TagRecord.h"
#include "reader/protocol/Frame.h"
#include "reader/protocol/Messages.h"

namespace rr3036::emulator {

// The inventory time limit the emulated reader reports.
inline constexpr std::chrono::milliseconds kInventoryTimeLimit{500};

// The reader's side of the protocol: what it answers to a request, and the
// faults the operator of the emulator can force.
class EmulatedReader {
  public:
    explicit EmulatedReader(uint8_t address) : address_(address) {}

    // The bytes to send back for a request; empty when the reader stays
    // silent (another address, or silenced).
    std::vector<uint8_t> answer(const protocol::Frame &request);

    const std::vector<TagRecord> &tags() const { return tags_; }
    // False, changing nothing, when the field would hold more than RR3036_MAX_TAGS.
    bool setTags(std::vector<TagRecord> tags);
    bool addTag(const TagRecord &tag);
    // Removes every tag with this UID; false when there is none.
    bool removeTag(const std::array<uint8_t, 8> &uid);

    // Information requests are answered with this status and no information,
    // as by a device that is no reader of ours (0: normally).
    void forceInformationStatus(uint8_t status) { informationStatus_ = status; }
    // Inventories are answered with this status (0: normally).
    void forceInventoryStatus(uint8_t status) { inventoryStatus_ = status; }
    // RF control is answered with this status, the field left as it was (0: normally).
    void forceRfStatus(uint8_t status) { rfStatus_ = status; }
    void setSilent(bool silent) { silent_ = silent; }
    // Noise goes out before the next answer.
    void sendGarbageBeforeNextAnswer() { garbagePending_ = true; }
    // The next answer stops halfway, as a reader that loses power does.
    void cutNextAnswer() { cutPending_ = true; }
    // Each reply starts this long after its request (0: at once).
    void setReplyDelay(std::chrono::milliseconds delay) { replyDelay_ = delay; }
    std::chrono::milliseconds replyDelay() const { return replyDelay_; }
    bool rfOn() const { return rfOn_; }

  private:
    protocol::Frame reply(const protocol::Frame &request);

    uint8_t address_;
    std::vector<TagRecord> tags_;
    uint8_t informationStatus_ = 0;
    uint8_t inventoryStatus_ = 0;
    uint8_t rfStatus_ = 0;
    bool silent_ = false;
    bool garbagePending_ = false;
    bool cutPending_ = false;
    bool rfOn_ = false;
    std::chrono::milliseconds replyDelay_{0};
};

// Noise that looks like frames in every way a line can: stray bytes, a start
// byte with an oversized length, a frame with a wrong CRC, and a start byte
// that claims more bytes than follow.
std::vector<uint8_t> lineNoise();

}  // namespace rr3036::emulator

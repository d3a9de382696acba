// libFuzzer target: the station's verdict on whatever a reader library hands
// back from Inventory, a result, a tag count and records, scan after scan.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "tester/Tester.h"
#include "tester/Zones.h"
#include "tests/doubles/reader-calls/CallLog.h"
#include "tests/doubles/reader-calls/FakeReaderLibrary.h"
#include "tests/doubles/tester/RecordingDisplay.h"
#include "tests/support/FuzzInput.h"

namespace {

using tavik::fuzz::require;

using tavik::Layer;

// The results the station tells apart, and any other.
int32_t resultOf(uint8_t choice, uint8_t raw) {
    switch (choice % 6) {
        case 0:
        case 1:
            return RR3036_OK;
        case 2:
            return RR3036_NO_TAG;
        case 3:
            return RR3036_INVENTORY_TIMEOUT;
        case 4:
            return RR3036_COMM_LOST;
        default:
            return raw;
    }
}

class Bytes {
  public:
    Bytes(const uint8_t *data, size_t size) : data_(data), size_(size) {}
    bool empty() const { return at_ == size_; }
    uint8_t next() { return at_ < size_ ? data_[at_++] : 0; }
    std::vector<uint8_t> take(size_t count) {
        count = std::min(count, size_ - at_);
        std::vector<uint8_t> taken(data_ + at_, data_ + at_ + count);
        at_ += count;
        return taken;
    }

  private:
    const uint8_t *data_;
    size_t size_;
    size_t at_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    CallLog log;
    FakeReaderLibrary reader(log);
    RecordingDisplay display(log);
    tavik::Tester tester(reader, display, TAVIK_EXPECTED_READER_ADDRESS);
    tester.ButtonConnectClick();
    require(tester.State().ReaderConnected);

    // What the library left in the station's buffer, as the station must see it.
    std::vector<uint8_t> buffer(RR3036_INVENTORY_BUFFER_SIZE);
    Bytes input(data, size);
    // A few scans carry one's records into the next; more only slow the runs.
    for (int scan = 0; scan < 8 && !input.empty() && tester.State().ReaderConnected; ++scan) {
        const uint8_t choice = input.next();
        const int32_t result = resultOf(choice, input.next());
        const uint8_t tagCount = input.next();
        // Records for some of the tags, all of them, or more than counted.
        const std::vector<uint8_t> records = input.take(input.next() * 4u);
        std::copy(records.begin(), records.end(), buffer.begin());
        reader.inventoryAnswers.push_back({result, tagCount, records});
        bool handled = false;
        tester.FormShortCut(tavik::VirtualKeyF9, handled);

        if (result == RR3036_OK) {
            tavik::DsfidSet found;
            for (size_t tag = 0; tag < tagCount; ++tag) found.set(buffer[tag * RR3036_RECORD_SIZE]);
            require(display.tagCountText == std::to_string(tagCount));
            require(display.tagCountVisible ==
                    (tagCount != 0 && tagCount != tavik::ExpectedTagCount));
            require(display.layers.at(Layer::FailError) ==
                    ((found & ~tavik::ValidDSFIDs).any() || tagCount != tavik::ExpectedTagCount));
            for (const tavik::Zone &zone : tavik::Zones) {
                const bool present = (found & zone.dsfids).any();
                require(display.layers.at(zone.pass) == present);
                require(display.layers.at(zone.fail) == !present);
            }
            // Each counted record on a line of its own, and no more.
            const auto breaks =
                std::count(display.testTagsText.begin(), display.testTagsText.end(), '\n');
            require(breaks == (tagCount == 0 ? 0 : tagCount - 1));
        } else if (result == RR3036_NO_TAG || result == RR3036_INVENTORY_TIMEOUT ||
                   result == RR3036_INVENTORY_ABORTED) {
            require(display.tagCountText == "0" && !display.tagCountVisible);
            for (const auto &[layer, visible] : display.layers) require(!visible);
        } else if (result == RR3036_COMM_LOST) {
            require(!tester.State().ReaderConnected && !display.dialogs.empty());
        } else {
            require(display.tagCountVisible);
        }
    }
    return 0;
}

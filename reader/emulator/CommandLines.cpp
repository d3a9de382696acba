/*
 * Collects bytes in partial_ until a line feed arrives, so a line may be spread over several
 * calls.
 */
#include "reader/emulator/CommandLines.h"

namespace rr3036::emulator {

std::vector<CommandLines::Line> CommandLines::feed(std::string_view bytes) {
    std::vector<Line> lines;
    while (!bytes.empty()) {
        const size_t end = bytes.find('\n');
        const std::string_view piece = bytes.substr(0, end);
        // Once set, the rest of the line is dropped up to its line feed, which bounds the memory
        // used.
        if (!tooLong_ && partial_.size() + piece.size() > kMaxCommandLength) {
            tooLong_ = true;
            partial_.clear();
            partial_.shrink_to_fit();
        }
        if (!tooLong_) {
            partial_.append(piece);
        }
        if (end == std::string_view::npos) {
            break;
        }
        // Trimmed only when the line is complete, as a CR may end one call and its LF begin the
        // next.
        if (!partial_.empty() && partial_.back() == '\r') {
            partial_.pop_back();
        }
        lines.push_back({.text = std::move(partial_), .tooLong = tooLong_});
        partial_.clear();
        tooLong_ = false;
        bytes.remove_prefix(end + 1);
    }
    return lines;
}

}  // namespace rr3036::emulator

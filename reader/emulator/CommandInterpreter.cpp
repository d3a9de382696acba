/*
 * Splits a command line into words, takes the first as the command and the rest as its arguments,
 * and turns them into one call on the emulated reader. Arguments are parsed in full before that
 * call, so a rejected line leaves the reader as it was. The outcome carries the text to print,
 * except for unplug, plug and quit: these return an empty reply and an action, since the caller
 * owns the line and knows whether the command applies.
 */
#include "reader/emulator/CommandInterpreter.h"

#include <charconv>
#include <optional>
#include <sstream>
#include <vector>

namespace rr3036::emulator {
namespace {

// Extraction skips runs of whitespace, so indentation and double spaces don't matter and a blank
// line gives no words at all.
std::vector<std::string> words(std::string_view line) {
    std::istringstream stream{std::string(line)};
    std::vector<std::string> result;
    for (std::string word; stream >> word;) {
        result.push_back(word);
    }
    return result;
}

// The longest `delay`: a minute, beyond any reader's inventory time limit.
constexpr unsigned kMaxReplyDelayMs = 60'000;

// A decimal number from 0 to `largest`.
std::optional<unsigned> parseDecimal(const std::string &text, unsigned largest) {
    unsigned value = 0;
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Each test catches something else: "12x" stops before the end, "4294967296" overflows a
    // 32-bit unsigned and sets the failure, and "256" parses well but exceeds a largest of 255.
    // Signs are refused too, as from_chars takes neither plus nor minus for an unsigned type.
    if (failure != std::errc() || end != text.data() + text.size() || value > largest) {
        return std::nullopt;
    }
    return value;
}

CommandInterpreter::Outcome ok() {
    return {"ok", CommandInterpreter::LineAction::None};
}
CommandInterpreter::Outcome error(const std::string &reason) {
    return {"error: " + reason, CommandInterpreter::LineAction::None};
}

}  // namespace

// Except for "tags", a command with the wrong number of arguments matches no branch and ends in
// the unknown-command error, as "add" alone does.
CommandInterpreter::Outcome CommandInterpreter::execute(std::string_view line) {
    const std::vector<std::string> word = words(line);
    if (word.empty()) {
        return error("empty command");
    }
    const std::string &command = word[0];
    const size_t arguments = word.size() - 1;

    // Takes any number of tags, none included: a bare "tags" empties the field. The list is built
    // aside, so one bad tag keeps the old field whole.
    if (command == "tags") {
        std::vector<TagRecord> tags;
        for (size_t i = 1; i < word.size(); ++i) {
            const auto tag = parseTag(word[i]);
            if (!tag) {
                return error("bad tag '" + word[i] + "', expected DSFID:UID");
            }
            tags.push_back(*tag);
        }
        return reader_.setTags(std::move(tags)) ? ok() : error("more than 255 tags");
    }
    if (command == "add" && arguments == 1) {
        const auto tag = parseTag(word[1]);
        if (!tag) {
            return error("bad tag '" + word[1] + "', expected DSFID:UID");
        }
        return reader_.addTag(*tag) ? ok() : error("the field already holds 255 tags");
    }
    if (command == "remove" && arguments == 1) {
        const auto uid = parseUid(word[1]);
        if (!uid) {
            return error("bad UID '" + word[1] + "', expected 16 hexadecimal digits");
        }
        return reader_.removeTag(*uid) ? ok() : error("no tag with UID " + word[1]);
    }
    if ((command == "status" || command == "infostatus" || command == "rfstatus") &&
        arguments == 1) {
        // The bound of 255 makes the casts to uint8_t below lossless; 0 ends the forcing.
        const auto status = parseDecimal(word[1], 255);
        if (!status) {
            return error("bad status '" + word[1] + "', expected 0 to 255");
        }
        if (command == "status") {
            reader_.forceInventoryStatus(static_cast<uint8_t>(*status));
        } else if (command == "infostatus") {
            reader_.forceInformationStatus(static_cast<uint8_t>(*status));
        } else {
            reader_.forceRfStatus(static_cast<uint8_t>(*status));
        }
        return ok();
    }
    if (command == "delay" && arguments == 1) {
        const auto delay = parseDecimal(word[1], kMaxReplyDelayMs);
        if (!delay) {
            return error("bad delay '" + word[1] + "', expected 0 to " +
                         std::to_string(kMaxReplyDelayMs) + " ms");
        }
        // Counts for requests answered from now on; bytes already queued keep their times.
        reader_.setReplyDelay(std::chrono::milliseconds(*delay));
        return ok();
    }
    if (arguments == 0) {
        if (command == "silent" || command == "answer") {
            reader_.setSilent(command == "silent");
            return ok();
        }
        if (command == "garbage") {
            reader_.sendGarbageBeforeNextAnswer();
            return ok();
        }
        if (command == "cut") {
            reader_.cutNextAnswer();
            return ok();
        }
        if (command == "unplug") {
            return {"", LineAction::Unplug};
        }
        if (command == "plug") {
            return {"", LineAction::Plug};
        }
        if (command == "quit") {
            return {"", LineAction::Quit};
        }
    }
    return error("unknown command '" + std::string(line) + "'");
}

}  // namespace rr3036::emulator

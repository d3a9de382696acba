// libFuzzer target: the emulator's command line (its arguments) and the
// command lines it reads on standard input, cut into lines as they arrive
// and carried out on an emulated reader.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "reader/emulator/CommandInterpreter.h"
#include "reader/emulator/CommandLines.h"
#include "reader/emulator/EmulatedReader.h"
#include "reader/emulator/EmulatorOptions.h"
#include "tests/support/FuzzInput.h"

namespace {

using tavik::fuzz::require;

using namespace rr3036::emulator;

void parseArguments(std::string_view input) {
    const std::vector<std::string> arguments = tavik::fuzz::argumentsOf(input);
    std::string problem;
    const auto options = parseOptions(arguments, problem);
    require(options.has_value() == problem.empty());
    if (options) {
        require(options->address != RR3036_BROADCAST_ADDRESS);
        require(options->tags.size() <= RR3036_MAX_TAGS);
    }
}

// Standard input in pieces of the size the first byte says; every line kept is
// answered on one line of its own.
void readCommands(std::string_view input) {
    if (input.empty()) return;
    const size_t piece = static_cast<uint8_t>(input[0]) % 64 + 1;
    input.remove_prefix(1);
    EmulatedReader reader(0x00);
    CommandInterpreter interpreter(reader);
    CommandLines lines;
    for (size_t at = 0; at < input.size(); at += piece) {
        for (const CommandLines::Line &line : lines.feed(input.substr(at, piece))) {
            require(line.text.find('\n') == std::string::npos);
            require(line.tooLong || line.text.size() <= kMaxCommandLength);
            if (line.tooLong) continue;
            const CommandInterpreter::Outcome outcome = interpreter.execute(line.text);
            require(outcome.reply.find('\n') == std::string::npos);
            require(
                outcome.reply == "ok" || outcome.reply.starts_with("error: ") ||
                (outcome.reply.empty() && outcome.action != CommandInterpreter::LineAction::None));
            require(reader.tags().size() <= RR3036_MAX_TAGS);
            require(reader.replyDelay() <= std::chrono::minutes(1));
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size == 0) return 0;
    const std::string_view rest(reinterpret_cast<const char *>(data) + 1, size - 1);
    if (data[0] % 2 == 0) {
        parseArguments(rest);
    } else {
        readCommands(rest);
    }
    return 0;
}

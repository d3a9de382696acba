/*
 * Turns the command-line arguments into EmulatorOptions and holds the usage and help texts. The
 * parser walks the list once and stops at the first problem, which it describes in words for the
 * caller to show. It keeps the tag limit itself, so the tags it returns fit in the reader's field.
 */
#include "reader/emulator/EmulatorOptions.h"

#include "reader/protocol/Frame.h"

namespace rr3036::emulator {

// On failure nothing parsed so far is returned; on success `problem` is left untouched.
std::optional<EmulatorOptions> parseOptions(const std::vector<std::string> &arguments,
                                            std::string &problem) {
    EmulatorOptions options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string &argument = arguments[i];
        if (argument == "--demo") {
            options.demo = true;
            continue;
        }
        if (argument == "--help") {
            // Parsing goes on after --help, so a bad argument behind it still makes the whole call
            // fail.
            options.help = true;
            continue;
        }
        // Names are checked before values, so an unknown last argument is called unknown and not
        // short of a value.
        if (argument != "--address" && argument != "--tag") {
            problem = "unknown argument '" + argument + "'";
            return std::nullopt;
        }
        if (i + 1 == arguments.size()) {
            problem = argument + " needs a value";
            return std::nullopt;
        }
        // Steps past the value, whatever it looks like: in "--tag --demo" the second word is taken
        // as a tag and refused.
        const std::string &value = arguments[++i];
        if (argument == "--address") {
            const auto address = parseHexByte(value);
            // The broadcast address is one that every reader answers to, so it can't be a reader's
            // own.
            if (!address || *address == RR3036_BROADCAST_ADDRESS) {
                problem = "bad address '" + value + "', expected two hexadecimal digits 00 to FE";
                return std::nullopt;
            }
            // Given twice, the last address wins, while tags add up.
            options.address = *address;
        } else {
            const auto tag = parseTag(value);
            if (!tag) {
                problem = "bad tag '" + value + "', expected DSFID:UID with a 16-digit UID";
                return std::nullopt;
            }
            // Tested before adding, so the list can reach the limit but not pass it.
            if (options.tags.size() == RR3036_MAX_TAGS) {
                problem = "more than 255 tags";
                return std::nullopt;
            }
            options.tags.push_back(*tag);
        }
    }
    return options;
}

std::string usage(const std::string &program) {
    return "Usage: " + program + " [--address HH] [--tag DSFID:UID]... [--demo]";
}

// The raw text is split in two where the program's name goes in, and the usage line comes first.
// The texts repeat the tag limit, scene length and command names as plain words, so a change to
// those has to be made here too.
std::string help(const std::string &program) {
    return usage(program) + R"(
Plays a reader on a pseudo-terminal in the station's own reader protocol, which
no reader speaks, for trying the station without a reader.

Options:
  --address HH     the reader's address, 00 to FE (default 00)
  --tag DSFID:UID  a tag in the field at start, e.g. 12:E004010012345678;
                   repeatable, up to 255 tags
  --demo           every 3 seconds the next scene: a good sock, a missing sole
                   tag, a tag of another kind, two front tags, an empty field
  --help           print this help and exit

It prints "port PATH", the pseudo-terminal it plays the reader on, then reads
commands on standard input, one a line, and answers each with "ok" or
"error: REASON": tags [DSFID:UID ...], add DSFID:UID, remove UID, status N,
infostatus N, delay MS, rfstatus N, silent, answer, garbage, cut, unplug, plug,
quit. The end of standard input ends it, except with --demo.

With the station:
  )" + program +
           R"( --demo </dev/null     prints: port /dev/pts/N
  RR3036_PORTS=/dev/pts/N tavik-tester   then click Connect

Exit status:
  0  standard input ended or said quit
  1  the pseudo-terminal could not be made or used
  2  bad arguments)";
}

}  // namespace rr3036::emulator

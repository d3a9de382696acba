// The emulator's reader logic and its command language, without a line.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "reader/emulator/CommandInterpreter.h"
#include "reader/emulator/CommandLines.h"
#include "reader/emulator/EmulatedReader.h"
#include "reader/emulator/EmulatorOptions.h"
#include "reader/emulator/PacedOutput.h"
#include "reader/protocol/FrameReader.h"
#include "reader/protocol/LineSettings.h"
#include "reader/protocol/Messages.h"
#include "reader/protocol/Status.h"

namespace {

using rr3036::emulator::CommandInterpreter;
using rr3036::emulator::EmulatedReader;
using rr3036::emulator::TagRecord;
using rr3036::protocol::Command;
using rr3036::protocol::Frame;
using rr3036::protocol::Status;
using rr3036::protocol::statusByte;

// A request carries no status of its own, so that field stays 0.
Frame request(uint8_t address, Command command, std::vector<uint8_t> payload = {}) {
    return Frame{.address = address,
                 .command = static_cast<uint8_t>(command),
                 .status = 0,
                 .payload = std::move(payload)};
}

// The frame the reader sends back, behind whatever noise came first.
std::optional<Frame> replyTo(EmulatedReader &reader, const Frame &frame) {
    // A new FrameReader for each answer keeps leftover bytes of one answer out of the next. An
    // empty answer gives no frame, so a silent reader shows as nullopt.
    rr3036::protocol::FrameReader frames;
    frames.feed(reader.answer(frame));
    return frames.next();
}

// The UID is E0 04, five zeros and the last byte: tag(0x14, 3) is what a command writes as
// 14:E004000000000003.
TagRecord tag(uint8_t dsfid, uint8_t last) {
    return TagRecord{.dsfid = dsfid, .uid = {0xE0, 0x04, 0, 0, 0, 0, 0, last}};
}

class EmulatedReaderTest : public ::testing::Test {
  protected:
    // Two tags in the field and RF switched on. Without RF an inventory answers NoTag, so the
    // tests that read tags depend on this request.
    EmulatedReaderTest() {
        reader.setTags({tag(0x12, 1), tag(0x13, 2)});
        replyTo(reader, request(0x05, Command::RfControl, {rr3036::protocol::kRfOn}));
    }

    // Declared before the interpreter, which is built on this reader and changes it; members are
    // constructed in the order they are declared.
    EmulatedReader reader{0x05};
    CommandInterpreter interpreter{reader};
};

TEST_F(EmulatedReaderTest, AnswersItsOwnAddressAndBroadcastOnly) {
    for (uint8_t address : {uint8_t{0x05}, uint8_t{0xFF}}) {
        const auto reply = replyTo(reader, request(address, Command::ReaderInformation));
        ASSERT_TRUE(reply);
        // A request to broadcast is answered with the reader's own address, not with 0xFF.
        EXPECT_EQ(reply->address, 0x05);
        EXPECT_EQ(reply->status, statusByte(Status::Success));
        EXPECT_EQ(reply->payload.size(), rr3036::protocol::kReaderInformationSize);
    }
    // A request for another address gets no bytes at all, not an error status, as other readers
    // could share the line.
    EXPECT_TRUE(reader.answer(request(0x06, Command::ReaderInformation)).empty());
}

TEST_F(EmulatedReaderTest, InventoryListsTheTagsInOrder) {
    const auto reply = replyTo(reader, request(0x05, Command::Inventory));
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, statusByte(Status::Success));
    // The count comes first, then nine bytes for each tag, its DSFID and its eight UID bytes: 1 +
    // 2 * 9 = 19 bytes here.
    EXPECT_EQ(reply->payload, (std::vector<uint8_t>{2, 0x12, 0xE0, 0x04, 0, 0, 0, 0, 0, 1, 0x13,
                                                    0xE0, 0x04, 0, 0, 0, 0, 0, 2}));
}

TEST_F(EmulatedReaderTest, FieldOffOrEmptyFindsNoTag) {
    replyTo(reader, request(0x05, Command::RfControl, {rr3036::protocol::kRfOff}));
    EXPECT_EQ(replyTo(reader, request(0x05, Command::Inventory))->status,
              statusByte(Status::NoTag));
    // The field goes on again before the tags are taken away; otherwise the second NoTag could
    // still come from the field being off.
    replyTo(reader, request(0x05, Command::RfControl, {rr3036::protocol::kRfOn}));
    reader.setTags({});
    EXPECT_EQ(replyTo(reader, request(0x05, Command::Inventory))->status,
              statusByte(Status::NoTag));
}

// ReaderInformation takes no payload, RfControl needs one byte that means on or off, and Inventory
// refuses the two bytes given here. A well-formed frame with an unknown command gets a status of
// its own rather than silence.
TEST_F(EmulatedReaderTest, MalformedRequestsAndUnknownCommandsGetTheirStatus) {
    struct Case {
        Frame request;
        int status;
    };
    const std::vector<Case> cases = {
        {request(0x05, Command::ReaderInformation, {0x00}), statusByte(Status::MalformedRequest)},
        {request(0x05, Command::RfControl), statusByte(Status::MalformedRequest)},
        {request(0x05, Command::RfControl, {0x02}), statusByte(Status::MalformedRequest)},
        {request(0x05, Command::Inventory, {0x06, 0x00}), statusByte(Status::MalformedRequest)},
        {Frame{.address = 0x05, .command = 0x7E, .status = 0, .payload = {}},
         statusByte(Status::UnknownCommand)},
    };
    for (const Case &entry : cases) {
        const auto reply = replyTo(reader, entry.request);
        ASSERT_TRUE(reply);
        // The cast makes the command print as a number; a uint8_t would be streamed as a
        // character.
        EXPECT_EQ(reply->status, entry.status) << int(entry.request.command);
        EXPECT_EQ(reply->command, entry.request.command);
    }
    EXPECT_TRUE(reader.rfOn()) << "a malformed RF request leaves the field as it was";
}

TEST_F(EmulatedReaderTest, GarbageGoesOnlyBeforeTheNextAnswer) {
    // The length of an answer without noise, against which the two later answers are measured: the
    // first must be longer by exactly the noise, the second must be back to this length.
    const size_t plain = reader.answer(request(0x05, Command::Inventory)).size();
    ASSERT_EQ(interpreter.execute("garbage").reply, "ok");
    EXPECT_EQ(reader.answer(request(0x05, Command::Inventory)).size(),
              plain + rr3036::emulator::lineNoise().size());
    EXPECT_EQ(reader.answer(request(0x05, Command::Inventory)).size(), plain);
}

// The steps build on one another, so their order matters. "tags" replaces the whole field and,
// with nothing after it, empties it, while "add" appends. Hex digits may be in lower case. The
// same UID may be there twice under different DSFIDs, and "remove" goes by UID alone: removing the
// one ending in 03 takes both 14 and 15 with it and leaves the tag ending in 04.
TEST_F(EmulatedReaderTest, CommandsChangeTheField) {
    struct Step {
        std::string command;
        std::string reply;
        std::vector<TagRecord> tags;
    };
    const std::vector<Step> steps = {
        {"tags 14:E004000000000003", "ok", {tag(0x14, 3)}},
        {"add 15:e004000000000004", "ok", {tag(0x14, 3), tag(0x15, 4)}},
        {"add 15:E004000000000003", "ok", {tag(0x14, 3), tag(0x15, 4), tag(0x15, 3)}},
        {"remove E004000000000003", "ok", {tag(0x15, 4)}},
        {"tags", "ok", {}},
    };
    for (const Step &step : steps) {
        EXPECT_EQ(interpreter.execute(step.command).reply, step.reply) << step.command;
        EXPECT_EQ(reader.tags(), step.tags) << step.command;
    }
}

// Each refusal must be complete. In "tags 12:E004000000000001 zz" the first tag is good, yet it
// must not be set, because the second is not. The numbers just outside their ranges are here too,
// such as status 256 and delay 60001, as are commands with a word too many.
TEST_F(EmulatedReaderTest, BadCommandsChangeNothing) {
    const std::vector<std::string> commands = {
        "",
        "dance",
        "tags 12:E004000000000001 zz",
        "tags 12:E0040000000001",
        "add",
        "add 123:E004000000000001",
        "add 12-E004000000000001",
        "remove E004000000000099",
        "remove 12",
        "status",
        "status 256",
        "status -1",
        "status 1x",
        "delay",
        "delay -5",
        "delay 60001",
        "delay 5ms",
        "rfstatus 256",
        "infostatus 256",
        "silent now",
        "quit please",
    };
    const auto before = reader.tags();
    // Taken before the bad commands: if "silent now" had worked, the later answer would be empty,
    // and a forced status would change its length.
    const size_t plain = reader.answer(request(0x05, Command::Inventory)).size();
    for (const std::string &command : commands) {
        const auto outcome = interpreter.execute(command);
        // rfind with start 0 looks at the beginning of the text alone, so this asks whether the
        // reply starts with "error: ".
        EXPECT_EQ(outcome.reply.rfind("error: ", 0), 0u) << command << " -> " << outcome.reply;
        EXPECT_EQ(outcome.action, CommandInterpreter::LineAction::None) << command;
    }
    EXPECT_EQ(reader.tags(), before);
    EXPECT_EQ(reader.answer(request(0x05, Command::Inventory)).size(), plain);
    EXPECT_EQ(reader.replyDelay(), std::chrono::milliseconds(0));
}

// The delay is read back from the reader, so the test itself never waits.
TEST_F(EmulatedReaderTest, DelayHoldsRepliesUntilDelayZero) {
    ASSERT_EQ(interpreter.execute("delay 500").reply, "ok");
    EXPECT_EQ(reader.replyDelay(), std::chrono::milliseconds(500));
    ASSERT_EQ(interpreter.execute("delay 0").reply, "ok");
    EXPECT_EQ(reader.replyDelay(), std::chrono::milliseconds(0));
}

// The inventory answer gives its count in one byte, which cannot say more than 255. The tags may
// all be the same, as here.
TEST_F(EmulatedReaderTest, FieldHoldsAtMost255Tags) {
    std::string line = "tags";
    for (int i = 0; i < 255; ++i) {
        line += " 12:E004000000000001";
    }
    EXPECT_EQ(interpreter.execute(line).reply, "ok");
    EXPECT_EQ(interpreter.execute("add 12:E004000000000001").reply.rfind("error: ", 0), 0u);
    // A line with 256 tags is refused as a whole, not cut to the first 255; the field keeps what
    // the earlier line set.
    EXPECT_EQ(interpreter.execute(line + " 12:E004000000000001").reply.rfind("error: ", 0), 0u);
    EXPECT_EQ(reader.tags().size(), 255u);
}

TEST_F(EmulatedReaderTest, CutStopsTheNextAnswerHalfwayOnly) {
    const auto whole = reader.answer(request(0x05, Command::Inventory));
    ASSERT_EQ(interpreter.execute("cut").reply, "ok");
    const auto cut = reader.answer(request(0x05, Command::Inventory));
    // The division rounds down, so an answer of odd length loses the larger part.
    EXPECT_EQ(cut, std::vector<uint8_t>(whole.begin(), whole.begin() + whole.size() / 2));
    EXPECT_EQ(reader.answer(request(0x05, Command::Inventory)), whole);
}

// Both faults last until they are taken back: "answer" ends the silence and "status 0" ends the
// forced status. The inventory is asked twice under status 11 to show that the first answer did
// not use it up. The number is decimal.
TEST_F(EmulatedReaderTest, SilentAndStatusUntilCleared) {
    ASSERT_EQ(interpreter.execute("silent").reply, "ok");
    EXPECT_TRUE(reader.answer(request(0x05, Command::Inventory)).empty());
    ASSERT_EQ(interpreter.execute("answer").reply, "ok");
    ASSERT_EQ(interpreter.execute("status 11").reply, "ok");
    EXPECT_EQ(replyTo(reader, request(0x05, Command::Inventory))->status, 11);
    EXPECT_EQ(replyTo(reader, request(0x05, Command::Inventory))->status, 11);
    ASSERT_EQ(interpreter.execute("status 0").reply, "ok");
    EXPECT_EQ(replyTo(reader, request(0x05, Command::Inventory))->status,
              statusByte(Status::Success));
}

TEST(CommandLinesTest, CutsLinesAcrossPiecesAndRefusesOverlongOnes) {
    using rr3036::emulator::CommandLines;
    using rr3036::emulator::kMaxCommandLength;
    CommandLines lines;
    // No line end yet, so the piece is kept and nothing comes out.
    EXPECT_TRUE(lines.feed("sil").empty());
    // Completes "silent", whose carriage return is dropped, then gives "answer" and an empty line.
    // The "st" at the end waits for the next piece.
    auto got = lines.feed("ent\r\nanswer\n\nst");
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].text, "silent");
    EXPECT_EQ(got[1].text, "answer");
    EXPECT_EQ(got[2].text, "");
    EXPECT_FALSE(got[0].tooLong || got[1].tooLong || got[2].tooLong);

    // A line of many pieces, far beyond the limit, then one that fits.
    EXPECT_EQ(lines.feed("atus 0\nadd ").size(), 1u);
    const std::string piece(4096, 'x');
    // Feeds 64 times the limit without a line end. Nothing may come out before the line ends, not
    // even a refusal.
    for (size_t fed = 0; fed < 64 * kMaxCommandLength; fed += piece.size()) {
        ASSERT_TRUE(lines.feed(piece).empty());
    }
    got = lines.feed("\nquit\n");
    // The line end closes the overlong line, which is reported once with its text dropped. What
    // follows it is read as a fresh line.
    ASSERT_EQ(got.size(), 2u);
    EXPECT_TRUE(got[0].tooLong);
    EXPECT_TRUE(got[0].text.empty());
    EXPECT_EQ(got[1].text, "quit");
    EXPECT_FALSE(got[1].tooLong);

    // A line of exactly the limit still fits; the line end does not count towards its length.
    const std::string longest(kMaxCommandLength, 'y');
    got = lines.feed(longest + "\n");
    ASSERT_EQ(got.size(), 1u);
    EXPECT_FALSE(got[0].tooLong);
    EXPECT_EQ(got[0].text.size(), kMaxCommandLength);
}

TEST(PacedOutputTest, LetsEachByteOutWhenItsTimeOnTheLineHasPassed) {
    using rr3036::emulator::PacedOutput;
    using rr3036::protocol::lineTime;
    // A made-up moment: the test passes the time to each call, so nothing here sleeps or depends
    // on the machine's speed.
    const PacedOutput::Clock::time_point start{std::chrono::seconds(100)};
    PacedOutput output;
    const std::vector<uint8_t> reply = {1, 2, 3, 4};
    output.send(reply, start);
    // Asked again before the first reply has left: it follows the first.
    output.send(std::vector<uint8_t>{5, 6}, start);
    EXPECT_TRUE(output.due(start).empty());
    // A byte is due once it would have crossed the line completely, so the first one is due one
    // byte time after the send.
    EXPECT_EQ(output.nextDue(), start + lineTime(1));
    EXPECT_EQ(output.due(start + lineTime(2)), (std::vector<uint8_t>{1, 2}));
    // Two bytes were due but just one is reported as written, as after a short write. The 2 must
    // therefore be offered again below.
    output.written(1);
    EXPECT_EQ(output.due(start + lineTime(4)), (std::vector<uint8_t>{2, 3, 4}));
    output.written(3);
    // The second reply was sent at the same moment but has to wait for the line: its first byte is
    // due in the fifth byte time, after the four of the first reply.
    EXPECT_EQ(output.nextDue(), start + lineTime(4) + lineTime(1));
    EXPECT_EQ(output.due(start + lineTime(4) + lineTime(2)), (std::vector<uint8_t>{5, 6}));
    output.written(2);
    // With everything written there is no next time to wait for.
    EXPECT_FALSE(output.nextDue());

    // A later reply starts at its own time, not at the end of the line's last one.
    const auto later = start + std::chrono::milliseconds(500);
    output.send(reply, later);
    EXPECT_EQ(output.nextDue(), later + lineTime(1));
    // One microsecond before the fourth byte is through, three are due.
    EXPECT_EQ(output.due(later + lineTime(4) - std::chrono::microseconds(1)).size(), 3u);
}

TEST_F(EmulatedReaderTest, RfStatusLeavesTheFieldAsItWasUntilCleared) {
    const auto switchRf = [&](uint8_t state) {
        return replyTo(reader, request(0x05, Command::RfControl, {state}))->status;
    };
    // The fixture left the field on. It has to be off here, or a refused switch-on could not be
    // told from one that worked.
    ASSERT_EQ(switchRf(rr3036::protocol::kRfOff), RR3036_OK);
    ASSERT_EQ(interpreter.execute("rfstatus 31").reply, "ok");
    EXPECT_EQ(switchRf(rr3036::protocol::kRfOn), 31);
    // The refusal is more than a status in the reply: the switch itself must not have happened.
    EXPECT_FALSE(reader.rfOn());
    ASSERT_EQ(interpreter.execute("rfstatus 0").reply, "ok");
    EXPECT_EQ(switchRf(rr3036::protocol::kRfOn), RR3036_OK);
    EXPECT_TRUE(reader.rfOn());
}

// As a device that answers our frames but is not our reader: the question is
// refused, and nothing else changes.
TEST_F(EmulatedReaderTest, InfoStatusRefusesTheInformationUntilCleared) {
    ASSERT_EQ(interpreter.execute("infostatus 31").reply, "ok");
    const auto refused = replyTo(reader, request(0x05, Command::ReaderInformation));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 31);
    // A refusal carries its status alone, without any of the reader's information.
    EXPECT_TRUE(refused->payload.empty());
    // The forced status belongs to the information request; an inventory is still answered
    // normally.
    EXPECT_EQ(replyTo(reader, request(0x05, Command::Inventory))->status, RR3036_OK);
    ASSERT_EQ(interpreter.execute("infostatus 0").reply, "ok");
    const auto answered = replyTo(reader, request(0x05, Command::ReaderInformation));
    EXPECT_EQ(answered->status, RR3036_OK);
    EXPECT_FALSE(answered->payload.empty());
}

TEST(EmulatorOptionsTest, ParsesAddressTagsAndDemo) {
    std::string problem;
    // The address is read as hex, in either case of letters: "7f" gives 0x7F. The UID's digits
    // become bytes in the order they are written.
    const auto options = rr3036::emulator::parseOptions(
        {"--address", "7f", "--tag", "12:0102030405060708", "--demo"}, problem);
    ASSERT_TRUE(options) << problem;
    EXPECT_EQ(options->address, 0x7F);
    EXPECT_TRUE(options->demo);
    EXPECT_EQ(options->tags,
              (std::vector<TagRecord>{TagRecord{.dsfid = 0x12, .uid = {1, 2, 3, 4, 5, 6, 7, 8}}}));
}

// An option without its value, an address too large for one byte, the broadcast address FF, a UID
// that is too short, an unknown option and a bare word. Each must also leave a text in problem
// that says why.
TEST(EmulatorOptionsTest, RefusesWhatItDoesNotUnderstand) {
    const std::vector<std::vector<std::string>> bad = {
        {"--address"},        {"--address", "100"}, {"--address", "FF"},
        {"--tag", "12:0102"}, {"--verbose"},        {"port"},
    };
    for (const auto &arguments : bad) {
        std::string problem;
        EXPECT_FALSE(rr3036::emulator::parseOptions(arguments, problem)) << arguments[0];
        EXPECT_FALSE(problem.empty());
    }
}

}  // namespace

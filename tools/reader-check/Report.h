#pragma once

#include <cstdint>
#include <string>

namespace tavik::check {

// One line per step: its name, OK or FAIL, what was found. Below a failure,
// indented, its likely causes ("why:") and what to do ("do:").
void printStep(const char *step, bool ok, const std::string &found);
void printDetail(const char *label, const std::string &text);
// Each non-empty line of what the host (or Wine) wrote, as "host says:".
void printHostMessages(const std::string &text);

// "0x30 (reader lost, silent or port gone)": a result code with its meaning.
std::string describeResult(int32_t result);
// The six bytes of GetReaderInformation as our protocol defines them.
std::string describeReaderInformation(const uint8_t *information);
// "12 Front E004010000000001": a record's DSFID, its zone, its UID.
std::string describeTag(const uint8_t *record);

}  // namespace tavik::check

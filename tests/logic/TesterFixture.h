#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "Tester.h"
#include "fakes/CallLog.h"
#include "fakes/FakeReaderLibrary.h"
#include "fakes/RecordingDisplay.h"

// Records with the given DSFIDs, each followed by a UID that tells them apart.
std::vector<uint8_t> RecordsWithDsfids(std::initializer_list<uint8_t> dsfids);

class TesterFixture : public ::testing::Test {
  protected:
    CallLog log;
    FakeReaderLibrary reader{log};
    RecordingDisplay display{log};
    tavik::Tester tester{reader, display, "00"};

    // A successful connection, with the log cleared afterwards.
    void Connect();
    // One inventory answer queued and scanned by F9.
    void ScanAnswer(int32_t result, uint8_t tagCount = 0, std::vector<uint8_t> records = {});
    bool Visible(tavik::Layer layer) { return display.layers.at(layer); }
};

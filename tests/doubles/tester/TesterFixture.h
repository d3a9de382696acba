#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tester/Tester.h"
#include "tests/doubles/reader-calls/CallLog.h"
#include "tests/doubles/reader-calls/FakeReaderLibrary.h"
#include "tests/doubles/tester/RecordingDisplay.h"

class TesterFixture : public ::testing::Test {
  protected:
    CallLog log;
    FakeReaderLibrary reader{log};
    RecordingDisplay display{log};
    tavik::Tester tester{reader, display, TAVIK_EXPECTED_READER_ADDRESS};

    // A successful connection, with the log cleared afterwards.
    void Connect();
    // One inventory answer queued and scanned by F9.
    void ScanAnswer(int32_t result, uint8_t tagCount = 0, std::vector<uint8_t> records = {});
    bool Visible(tavik::Layer layer) { return display.layers.at(layer); }
};

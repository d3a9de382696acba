#include "Tester.h"

#include <utility>

namespace tavik {

Tester::Tester(ReaderLibrary &reader, DisplaySurface &display, std::string expectedReaderAddress)
    : reader_(reader),
      display_(display),
      expectedReaderAddress_(std::move(expectedReaderAddress)) {}

}  // namespace tavik

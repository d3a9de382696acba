#pragma once

#include <QWidget>
#include <cstdint>
#include <vector>

#include "app/Unit1.h"
#include "tests/doubles/reader-calls/FakeReaderLibrary.h"

// The window around a scripted reader, as the tests drive it.
struct Station {
    FakeReaderLibrary reader;
    TForm1 form{reader};

    template <class Element = QWidget>
    Element *element(const char *name) const {
        return form.findChild<Element *>(QLatin1String(name));
    }

    // Shows the window and waits until it is active. False if it never was.
    bool showActive();
    // A click on "Connect"; the scripted reader accepts it unless told otherwise.
    void clickConnect();
    // Sets what the reader answers and presses F9 for one scan.
    void scan(int32_t result, std::vector<uint8_t> dsfids = {});
};

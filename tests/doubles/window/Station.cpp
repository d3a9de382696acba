#include "tests/doubles/window/Station.h"

#include <QPushButton>
#include <QTest>

bool Station::showActive() {
    form.show();
    form.activateWindow();
    return QTest::qWaitForWindowActive(&form);
}

void Station::clickConnect() {
    QTest::mouseClick(element<QPushButton>("ButtonConnect"), Qt::LeftButton);
}

void Station::scan(int32_t result, std::vector<uint8_t> dsfids) {
    reader.inventoryAnswer = {result, static_cast<uint8_t>(dsfids.size()),
                              RecordsWithDsfids(dsfids)};
    QWidget *focus = form.focusWidget();
    QTest::keyClick(focus ? focus : &form, Qt::Key_F9);
}

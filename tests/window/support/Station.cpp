/*
 * Acts on the window as a user at the screen would, through simulated clicks and keys.
 */
#include "Station.h"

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
    reader.inventoryResult = result;
    reader.inventoryDsfids = std::move(dsfids);
    // With no focus widget, the form itself gets the key.
    QWidget *focus = form.focusWidget();
    QTest::keyClick(focus ? focus : &form, Qt::Key_F9);
}

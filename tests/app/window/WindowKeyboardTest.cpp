// The window's shortcut hook sees each key press before the control with the
// focus; Enter and the space bar press the Connect button.
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "app/VirtualKey.h"
#include "app/fonts/StationFonts.h"
#include "tests/doubles/window/Station.h"

namespace {

// Counts the key presses that reach a widget.
class KeyPressCounter : public QObject {
  public:
    explicit KeyPressCounter(QWidget *watched) { watched->installEventFilter(this); }
    int count(int key) const { return static_cast<int>(keys_.count(key)); }

  protected:
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::KeyPress) keys_ << static_cast<QKeyEvent *>(event)->key();
        return false;
    }

  private:
    QList<int> keys_;
};

}  // namespace

class WindowKeyboardTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { registerTahomaFace(); }

    void f9IsTakenBeforeTheFocusedButton_data() {
        QTest::addColumn<bool>("connected");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<int>("scans");
        QTest::newRow("no reader") << false << Qt::KeyboardModifiers() << 0;
        QTest::newRow("connected") << true << Qt::KeyboardModifiers() << 1;
        QTest::newRow("Shift") << true << Qt::KeyboardModifiers(Qt::ShiftModifier) << 1;
        QTest::newRow("Ctrl") << true << Qt::KeyboardModifiers(Qt::ControlModifier) << 1;
        QTest::newRow("Alt") << true << Qt::KeyboardModifiers(Qt::AltModifier) << 1;
        QTest::newRow("Ctrl+Shift")
            << true << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier) << 1;
    }

    void f9IsTakenBeforeTheFocusedButton() {
        QFETCH(bool, connected);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(int, scans);
        Station station;
        QVERIFY(station.showActive());
        if (connected) station.clickConnect();
        auto *button = station.element<QPushButton>("ButtonConnect");
        QCOMPARE(QApplication::focusWidget(), button);
        KeyPressCounter reachingButton(button);
        const int before = station.reader.callCount("Inventory");

        QTest::keyClick(button, Qt::Key_F9, modifiers);

        QCOMPARE(station.reader.callCount("Inventory") - before, scans);
        QCOMPARE(reachingButton.count(Qt::Key_F9), 0);
    }

    void otherKeysGoOnToTheFocusedControl() {
        Station station;
        QVERIFY(station.showActive());
        auto *button = station.element<QPushButton>("ButtonConnect");
        KeyPressCounter reachingButton(button);
        QTest::keyClick(button, Qt::Key_F8);
        QCOMPARE(reachingButton.count(Qt::Key_F8), 1);
    }

    void enterAndSpacePressConnect_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<bool>("pressed");
        QTest::newRow("Enter") << int(Qt::Key_Return) << Qt::KeyboardModifiers() << true;
        QTest::newRow("keypad Enter")
            << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier) << true;
        QTest::newRow("space") << int(Qt::Key_Space) << Qt::KeyboardModifiers() << true;
        QTest::newRow("Shift+Enter")
            << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ShiftModifier) << false;
        QTest::newRow("Ctrl+Enter")
            << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ControlModifier) << false;
        QTest::newRow("Alt+Enter")
            << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::AltModifier) << false;
    }

    void enterAndSpacePressConnect() {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(bool, pressed);
        Station station;
        QVERIFY(station.showActive());
        auto *button = station.element<QPushButton>("ButtonConnect");
        QSignalSpy clicks(button, &QPushButton::clicked);

        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);

        QCOMPARE(clicks.count(), pressed ? 1 : 0);
        QCOMPARE(station.reader.callCount("AutoOpenComPort"), pressed ? 1 : 0);
        QCOMPARE(button->text(), QString(pressed ? "Disconnect" : "Connect"));
    }

    void virtualKeyCodes_data() {
        QTest::addColumn<int>("qtKey");
        QTest::addColumn<int>("virtualKey");
        QTest::newRow("F1") << int(Qt::Key_F1) << 0x70;
        QTest::newRow("F9") << int(Qt::Key_F9) << 120;
        QTest::newRow("F24") << int(Qt::Key_F24) << 0x87;
        QTest::newRow("A") << int(Qt::Key_A) << 0x41;
        QTest::newRow("9") << int(Qt::Key_9) << 0x39;
        QTest::newRow("Enter") << int(Qt::Key_Return) << 0x0D;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << 0x1B;
        QTest::newRow("no code") << int(Qt::Key_unknown) << 0;
    }

    void virtualKeyCodes() {
        QFETCH(int, qtKey);
        QFETCH(int, virtualKey);
        QCOMPARE(virtualKeyFromQtKey(qtKey), virtualKey);
    }
};

QTEST_MAIN(WindowKeyboardTest)
#include "WindowKeyboardTest.moc"

// Closing the window always succeeds without a question, stops the scan timer
// and leaves the reader alone.
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "app/fonts/StationFonts.h"
#include "tests/doubles/window/Station.h"

using CloseRequest = std::function<void(QWidget &)>;
Q_DECLARE_METATYPE(CloseRequest)

class WindowClosingTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { registerTahomaFace(); }

    void closingNeverAsksAndCallsNoReader_data() {
        QTest::addColumn<bool>("connected");
        QTest::addColumn<CloseRequest>("request");
        const CloseRequest closeBox = [](QWidget &window) { window.windowHandle()->close(); };
        const CloseRequest closeCall = [](QWidget &window) { window.close(); };
        QTest::newRow("connected, close box") << true << closeBox;
        QTest::newRow("connected, close()") << true << closeCall;
        QTest::newRow("not connected, close box") << false << closeBox;
    }

    void closingNeverAsksAndCallsNoReader() {
        QFETCH(bool, connected);
        QFETCH(CloseRequest, request);
        Station station;
        QVERIFY(station.showActive());
        auto *timer = station.element<QTimer>("TimerScan");
        if (connected) {
            station.clickConnect();
            QVERIFY(timer->isActive());
        }
        station.reader.calls.clear();

        request(station.form);

        QVERIFY(!station.form.isVisible());
        QVERIFY(!timer->isActive());
        QVERIFY(station.reader.calls.empty());
        QVERIFY(QApplication::topLevelWidgets().contains(&station.form));
        QVERIFY(!QApplication::activeModalWidget());
    }
};

QTEST_MAIN(WindowClosingTest)
#include "WindowClosingTest.moc"

// The big tag count: centred in its box, which follows the client area while
// the pictures keep their place.
#include <QFontMetricsF>
#include <QLabel>
#include <QStatusBar>
#include <QTest>

#include "Station.h"
#include "fonts/StationFonts.h"

namespace {

const QColor SkyBlue(166, 202, 240);

// The bounding box of the pixels painted in the count's colour.
QRect countInk(const QImage &frame) {
    // Starts empty, and uniting it with the first match gives just that pixel; with no match it
    // stays empty, which the caller checks.
    QRect ink;
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            // The match is exact, so edge pixels blended with the background by antialiasing don't
            // count as ink.
            if (frame.pixelColor(x, y) == SkyBlue) ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

}  // namespace

class WindowCountLabelTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { registerTahomaFaces(); }

    void countFollowsTheClientArea_data() {
        QTest::addColumn<QSize>("clientSize");
        QTest::newRow("design size") << QSize(1920, 1060);
        QTest::newRow("smaller") << QSize(1000, 600);
        QTest::newRow("larger") << QSize(2400, 1300);
    }

    void countFollowsTheClientArea() {
        QFETCH(QSize, clientSize);
        Station station;
        QVERIFY(station.showActive());
        station.clickConnect();
        // Three different tags, so the label must read "3", the glyph measured below.
        station.scan(0, {0x12, 0x13, 0x14});
        auto *count = station.element<QLabel>("LabelTagCount");
        QCOMPARE(count->text(), QString("3"));
        QVERIFY(count->isVisible());

        station.form.resize(clientSize);

        // The status bar takes the bottom 19 pixels: a client height of 1060 puts its top at 1041.
        const int statusTop = clientSize.height() - 19;
        // Retries until the resize has reached the label; the plain comparisons after it rely on
        // that wait.
        QTRY_COMPARE(count->geometry(), QRect(60, 0, clientSize.width() - 60, statusTop));
        QCOMPARE(station.element("StatusBar1")->geometry(),
                 QRect(0, statusTop, clientSize.width(), 19));
        // These two rectangles are the same for every row: neither the picture nor the button
        // moves or scales with the client area.
        QCOMPARE(station.element("backgroundImage")->geometry(), QRect(0, 0, 1920, 1060));
        QCOMPARE(station.element("ButtonConnect")->geometry(), QRect(0, 0, 75, 25));

        // The text's advance is centred in the box; its ink lies where the
        // glyph's bearings put it within that advance.
        const QFontMetricsF metrics(count->font());
        const QRectF glyph = metrics.tightBoundingRect("3");
        // The box starts at x = 60, so its centre is not the window's: a width of 1000 gives 60 +
        // 940 / 2 = 530.
        const double boxCentreX = 60 + (clientSize.width() - 60) / 2.0;
        const double textLeft = boxCentreX - metrics.horizontalAdvance("3") / 2;
        const double textTop = (statusTop - metrics.height()) / 2;
        // tightBoundingRect is relative to the baseline origin, so the ascent is added to get from
        // the top of the text line to the baseline.
        const QPointF expectedInkCentre(textLeft + glyph.center().x(),
                                        textTop + metrics.ascent() + glyph.center().y());

        const QRect ink = countInk(station.form.grab().toImage());
        QVERIFY(!ink.isEmpty());
        // QRect's right() and bottom() name the last pixel inside, hence the + 1: columns 10 to 19
        // have their centre at 15.
        const QPointF inkCentre((ink.left() + ink.right() + 1) / 2.0,
                                (ink.top() + ink.bottom() + 1) / 2.0);
        const QString where = QString("ink centre (%1, %2), expected (%3, %4)")
                                  .arg(inkCentre.x())
                                  .arg(inkCentre.y())
                                  .arg(expectedInkCentre.x())
                                  .arg(expectedInkCentre.y());
        // Two pixels of slack absorb rounding to whole pixels and the blended edges that countInk
        // leaves out.
        QVERIFY2(qAbs(inkCentre.x() - expectedInkCentre.x()) <= 2, qPrintable(where));
        QVERIFY2(qAbs(inkCentre.y() - expectedInkCentre.y()) <= 2, qPrintable(where));
        // Pins the formula itself to a known number at the design size: 60 + 1860 / 2 = 990.
        if (clientSize == QSize(1920, 1060)) QCOMPARE(boxCentreX, 990.0);
    }
};

QTEST_MAIN(WindowCountLabelTest)
#include "WindowCountLabelTest.moc"

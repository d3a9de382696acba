// Display pictures kept as only their visible part: cropped to what is not
// fully transparent and can show in the control, opaque ones without alpha.
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <stdexcept>

#include "artwork/DecodedPicture.h"
#include "artwork/DisplayArtwork.h"

namespace {

// Writes a 40 x 30 RGBA picture, transparent but for `filled` in `colour`.
QString writePicture(const QTemporaryDir &dir, const QString &name, const QRect &filled,
                     QRgb colour, QRgb elsewhere = qRgba(0, 0, 0, 0)) {
    QImage picture(40, 30, QImage::Format_ARGB32);
    picture.fill(elsewhere);
    for (int y = filled.top(); y <= filled.bottom(); ++y) {
        for (int x = filled.left(); x <= filled.right(); ++x) picture.setPixel(x, y, colour);
    }
    const QString file = dir.filePath(name);
    picture.save(file, "PNG");
    return file;
}

}  // namespace

class DecodedPictureTest : public QObject {
    Q_OBJECT

  private slots:
    void keepsTheVisibleRegionOnly_data() {
        QTest::addColumn<QRect>("filled");
        QTest::addColumn<QRgb>("colour");
        QTest::addColumn<QRect>("placement");
        QTest::addColumn<QImage::Format>("format");
        // The control is 40 x 20: picture rows 5 to 24 show, at window y = picture y - 5.
        QTest::newRow("inside") << QRect(3, 8, 10, 4) << qRgba(255, 0, 0, 128) << QRect(3, 3, 10, 4)
                                << QImage::Format_ARGB32_Premultiplied;
        QTest::newRow("opaque inside") << QRect(3, 8, 10, 4) << qRgba(0, 0, 255, 255)
                                       << QRect(3, 3, 10, 4) << QImage::Format_RGB32;
        QTest::newRow("cut by the control's top")
            << QRect(0, 0, 5, 8) << qRgba(0, 255, 0, 1) << QRect(0, 0, 5, 3)
            << QImage::Format_ARGB32_Premultiplied;
        QTest::newRow("never shown")
            << QRect(0, 26, 40, 4) << qRgba(0, 255, 0, 255) << QRect() << QImage::Format_Invalid;
    }

    void keepsTheVisibleRegionOnly() {
        QFETCH(QRect, filled);
        QFETCH(QRgb, colour);
        QFETCH(QRect, placement);
        QFETCH(QImage::Format, format);
        QTemporaryDir dir;
        const QString file = writePicture(dir, "layer.png", filled, colour);

        const DecodedPicture picture = decodePicture(file, QSize(40, 20));

        QCOMPARE(picture.placement, placement);
        QCOMPARE(picture.pixels.format(), format);
        if (placement.isEmpty()) return;
        QCOMPARE(picture.pixels.size(), placement.size());
        const QImage straight = picture.pixels.convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(straight.pixel(0, 0), colour);
    }

    void anOpaquePictureKeepsTheRowsItShows() {
        QTemporaryDir dir;
        const QString file =
            writePicture(dir, "background.png", QRect(0, 0, 40, 30), qRgba(9, 8, 7, 255));
        const DecodedPicture picture = decodePicture(file, QSize(40, 20));
        QCOMPARE(picture.placement, QRect(0, 0, 40, 20));
        QCOMPARE(picture.pixels.format(), QImage::Format_RGB32);
    }

    void anUndecodableFileIsAnError() {
        QTemporaryDir dir;
        QFile broken(dir.filePath("broken.png"));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("\x89PNG not really");
        broken.close();
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, decodePicture(broken.fileName(), {40, 20}));
    }

    void centringTruncatesTowardZero() {
        QCOMPARE(centredOffset({1920, 1060}, {1920, 1080}), QPoint(0, -10));
        QCOMPARE(centredOffset({10, 10}, {13, 7}), QPoint(-1, 1));
    }

    // The built-in pictures: the background kept opaque and whole over the
    // control, each overlay cropped tight, all of them small together.
    void builtInArtwork() {
        const auto pictures = decodeDisplayArtwork({1920, 1060});
        QCOMPARE(pictures[0].pixels.format(), QImage::Format_RGB32);
        QCOMPARE(pictures[0].placement, QRect(0, 0, 1920, 1060));
        qint64 bytes = 0;
        for (int i = 0; i < DisplayLayerCount; ++i) {
            const DecodedPicture &picture = pictures[i];
            bytes += picture.pixels.sizeInBytes();
            if (i == 0) continue;
            QCOMPARE(picture.pixels.format(), QImage::Format_ARGB32_Premultiplied);
            // Tight: each edge row and column holds a pixel that is not transparent.
            const QImage &pixels = picture.pixels;
            const auto anyVisible = [&](int x0, int y0, int dx, int dy, int steps) {
                for (int s = 0; s < steps; ++s) {
                    if (qAlpha(pixels.pixel(x0 + s * dx, y0 + s * dy)) > 0) return true;
                }
                return false;
            };
            const int w = pixels.width(), h = pixels.height();
            QVERIFY2(anyVisible(0, 0, 1, 0, w) && anyVisible(0, h - 1, 1, 0, w) &&
                         anyVisible(0, 0, 0, 1, h) && anyVisible(w - 1, 0, 0, 1, h),
                     DisplayLayerNames[i]);
        }
        QVERIFY2(bytes <= 20 * 1000 * 1000, qPrintable(QString::number(bytes)));
    }
};

QTEST_MAIN(DecodedPictureTest)
#include "DecodedPictureTest.moc"

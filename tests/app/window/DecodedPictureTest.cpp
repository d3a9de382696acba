// Display pictures kept as only their visible part: the bounding box of what
// is not fully transparent and can show in the control, opaque ones without
// alpha.
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <stdexcept>

#include "app/artwork/DecodedPicture.h"
#include "app/artwork/DisplayArtwork.h"

namespace {

// Writes a 40 x 30 RGBA picture, transparent but for `shapes` in `colour`.
QString writePicture(const QTemporaryDir &dir, const QList<QRect> &shapes, QRgb colour) {
    QImage picture(40, 30, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    for (const QRect &shape : shapes) {
        for (int y = shape.top(); y <= shape.bottom(); ++y) {
            for (int x = shape.left(); x <= shape.right(); ++x) picture.setPixel(x, y, colour);
        }
    }
    const QString file = dir.filePath("layer.png");
    picture.save(file, "PNG");
    return file;
}

// The picture drawn onto a transparent control: what the layer shows.
QImage shownInControl(const DecodedPicture &picture, QSize controlSize) {
    QImage control(controlSize, QImage::Format_ARGB32_Premultiplied);
    control.fill(Qt::transparent);
    QPainter painter(&control);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(picture.position, picture.pixels);
    return control;
}

// True when every edge row and column of `box` holds a pixel with alpha above 0.
bool tight(const QImage &picture, const QRect &box) {
    const auto anyVisible = [&](QPoint from, QPoint step, int steps) {
        for (QPoint at = from; steps-- > 0; at += step) {
            if (qAlpha(picture.pixel(at)) > 0) return true;
        }
        return false;
    };
    return anyVisible(box.topLeft(), {1, 0}, box.width()) &&
           anyVisible(box.bottomLeft(), {1, 0}, box.width()) &&
           anyVisible(box.topLeft(), {0, 1}, box.height()) &&
           anyVisible(box.topRight(), {0, 1}, box.height());
}

}  // namespace

using Shapes = QList<QRect>;

class DecodedPictureTest : public QObject {
    Q_OBJECT

  private slots:
    void keepsTheBoundingBoxOfWhatShows_data() {
        QTest::addColumn<Shapes>("shapes");
        QTest::addColumn<QRgb>("colour");
        QTest::addColumn<QRect>("placement");
        QTest::addColumn<QImage::Format>("format");
        // The control is 40 x 20: picture rows 5 to 24 show, at control y = picture y - 5.
        QTest::newRow("inside") << Shapes{{3, 8, 10, 4}} << qRgba(255, 0, 0, 128)
                                << QRect(3, 3, 10, 4) << QImage::Format_ARGB32_Premultiplied;
        QTest::newRow("opaque inside") << Shapes{{3, 8, 10, 4}} << qRgba(0, 0, 255, 255)
                                       << QRect(3, 3, 10, 4) << QImage::Format_RGB32;
        QTest::newRow("two shapes, transparent between")
            << Shapes{{3, 8, 2, 2}, {30, 20, 1, 1}} << qRgba(0, 0, 255, 255) << QRect(3, 3, 28, 13)
            << QImage::Format_ARGB32_Premultiplied;
        QTest::newRow("cut by the control's top")
            << Shapes{{0, 0, 5, 8}} << qRgba(0, 255, 0, 1) << QRect(0, 0, 5, 3)
            << QImage::Format_ARGB32_Premultiplied;
        QTest::newRow("cut by the control's bottom")
            << Shapes{{36, 20, 4, 10}} << qRgba(0, 255, 0, 9) << QRect(36, 15, 4, 5)
            << QImage::Format_ARGB32_Premultiplied;
        QTest::newRow("opaque over the whole control")
            << Shapes{{0, 0, 40, 30}} << qRgba(9, 8, 7, 255) << QRect(0, 0, 40, 20)
            << QImage::Format_RGB32;
        QTest::newRow("never shown")
            << Shapes{{0, 26, 40, 4}} << qRgba(0, 255, 0, 255) << QRect() << QImage::Format_Invalid;
        QTest::newRow("nothing") << Shapes{} << qRgba(0, 0, 0, 0) << QRect()
                                 << QImage::Format_Invalid;
    }

    void keepsTheBoundingBoxOfWhatShows() {
        QFETCH(Shapes, shapes);
        QFETCH(QRgb, colour);
        QFETCH(QRect, placement);
        QFETCH(QImage::Format, format);
        QTemporaryDir dir;
        const QString file = writePicture(dir, shapes, colour);

        const DecodedPicture picture = decodePicture(file, QSize(40, 20));

        QCOMPARE(picture.pixels.format(), format);
        if (placement.isEmpty()) {
            QVERIFY(picture.pixels.isNull());
            return;
        }
        QCOMPARE(picture.placement(), placement);
        const QImage straight = picture.pixels.convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(straight.pixel(0, 0), colour);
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

    // The built-in pictures: the background opaque and whole over the
    // control, each overlay its tight bounding box, every one showing exactly
    // its picture, all of them small together.
    void builtInArtwork() {
        const QSize control(1920, 1060);
        const auto pictures = decodeDisplayArtwork(control);
        QCOMPARE(pictures[0].pixels.format(), QImage::Format_RGB32);
        QCOMPARE(pictures[0].placement(), QRect(QPoint(0, 0), control));
        qint64 bytes = 0;
        for (std::size_t i = 0; i < DisplayLayerCount; ++i) {
            const char *name = DisplayLayers[i].objectName;
            const DecodedPicture &picture = pictures[i];
            const QImage source = QImage(displayPictureFile(DisplayLayers[i].asset))
                                      .convertToFormat(QImage::Format_ARGB32_Premultiplied);
            const QPoint shownFrom(0, 10);
            QVERIFY2(shownInControl(picture, control) == source.copy(QRect(shownFrom, control)),
                     name);
            QVERIFY2(tight(source, picture.placement().translated(shownFrom)), name);
            if (i > 0) {
                QCOMPARE(picture.pixels.format(), QImage::Format_ARGB32_Premultiplied);
            }
            bytes += picture.pixels.sizeInBytes();
        }
        QVERIFY2(bytes <= 16 * 1000 * 1000, qPrintable(QString::number(bytes)));
    }
};

QTEST_MAIN(DecodedPictureTest)
#include "DecodedPictureTest.moc"

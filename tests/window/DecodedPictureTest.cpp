// Display pictures kept as only their visible part: cut into a few tight,
// disjoint pieces of what is not fully transparent and can show in the
// control, opaque ones without alpha.
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <stdexcept>

#include "artwork/DecodedPicture.h"
#include "artwork/DisplayArtwork.h"
#include "artwork/VisiblePieces.h"

namespace {

// Writes a 40 x 30 RGBA picture, transparent but for `filled` in `colour`.
QString writePicture(const QTemporaryDir &dir, const QString &name, const QRect &filled,
                     QRgb colour) {
    QImage picture(40, 30, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    for (int y = filled.top(); y <= filled.bottom(); ++y) {
        for (int x = filled.left(); x <= filled.right(); ++x) picture.setPixel(x, y, colour);
    }
    const QString file = dir.filePath(name);
    picture.save(file, "PNG");
    return file;
}

// The pieces drawn onto a transparent control: what the layer shows.
QImage reassembled(const DecodedPicture &picture, QSize controlSize) {
    QImage control(controlSize, QImage::Format_ARGB32_Premultiplied);
    control.fill(Qt::transparent);
    QPainter painter(&control);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const PicturePiece &piece : picture.pieces)
        painter.drawImage(piece.position, piece.pixels);
    return control;
}

bool visible(const QImage &picture, int x, int y) {
    return qAlpha(picture.pixel(x, y)) > 0;
}

// Why `pieces` are not a tight, disjoint cover of the visible pixels in
// `area` of `picture`; empty when they are.
QString coverProblem(const QImage &picture, const QRect &area, const std::vector<QRect> &pieces) {
    std::vector<int> holders(std::size_t(area.width()) * area.height(), 0);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const QRect &p = pieces[i];
        if (!area.contains(p)) return QString("piece %1 leaves the area").arg(i);
        const auto anyVisible = [&](QPoint from, QPoint step, int steps) {
            for (QPoint at = from; steps-- > 0; at += step) {
                if (visible(picture, at.x(), at.y())) return true;
            }
            return false;
        };
        const bool tight = anyVisible(p.topLeft(), {1, 0}, p.width()) &&
                           anyVisible(p.bottomLeft(), {1, 0}, p.width()) &&
                           anyVisible(p.topLeft(), {0, 1}, p.height()) &&
                           anyVisible(p.topRight(), {0, 1}, p.height());
        if (!tight) return QString("piece %1 is not tight").arg(i);
        for (int y = p.top(); y <= p.bottom(); ++y) {
            for (int x = p.left(); x <= p.right(); ++x)
                ++holders[(y - area.top()) * area.width() + x - area.left()];
        }
    }
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const int held = holders[(y - area.top()) * area.width() + x - area.left()];
            if (held > 1) return QString("(%1, %2) lies in %3 pieces").arg(x).arg(y).arg(held);
            if (held == 0 && visible(picture, x, y))
                return QString("(%1, %2) is left out").arg(x).arg(y);
        }
    }
    return {};
}

qint64 pixelCount(const std::vector<QRect> &pieces) {
    qint64 count = 0;
    for (const QRect &p : pieces) count += qint64(p.width()) * p.height();
    return count;
}

}  // namespace

using Shapes = QList<QRect>;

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
        QTest::newRow("opaque over the whole control")
            << QRect(0, 0, 40, 30) << qRgba(9, 8, 7, 255) << QRect(0, 0, 40, 20)
            << QImage::Format_RGB32;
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

        QCOMPARE(picture.region(), QRegion(placement));
        if (placement.isEmpty()) {
            QVERIFY(picture.pieces.empty());
            return;
        }
        QCOMPARE(picture.pieces.size(), std::size_t(1));
        const PicturePiece &piece = picture.pieces.front();
        QCOMPARE(piece.placement(), placement);
        QCOMPARE(piece.pixels.format(), format);
        const QImage straight = piece.pixels.convertToFormat(QImage::Format_ARGB32);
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

    // Shapes on a 200 x 100 picture, cut with a draw worth 100 pixels; the
    // area leaves out the picture's top two rows.
    void piecesHoldEveryVisiblePixelOnce_data() {
        QTest::addColumn<Shapes>("shapes");
        QTest::addColumn<int>("mostPieces");
        QTest::addColumn<qint64>("mostPixels");
        QTest::newRow("nothing") << Shapes{} << 0 << qint64(0);
        QTest::newRow("one rectangle") << Shapes{{20, 30, 50, 10}} << 1 << qint64(500);
        QTest::newRow("above the area only") << Shapes{{20, 0, 50, 2}} << 0 << qint64(0);
        QTest::newRow("cut by the area") << Shapes{{20, 0, 50, 10}} << 1 << qint64(400);
        // Leaving out the 50 x 10 gap spares more than a draw.
        QTest::newRow("far apart on the same rows")
            << Shapes{{10, 40, 10, 10}, {70, 40, 10, 10}} << 2 << qint64(200);
        // A gap of 18 x 5 pixels is cheaper to draw than to cut out.
        QTest::newRow("close together on the same rows")
            << Shapes{{10, 40, 10, 5}, {38, 40, 10, 5}} << 1 << qint64(190);
        // A box, an L-shaped connector of one pixel and a dot, as on a zone layer.
        QTest::newRow("box, connector and dot")
            << Shapes{{10, 10, 40, 20}, {50, 20, 100, 1}, {149, 20, 1, 70}, {146, 88, 6, 6}} << 5
            << qint64(1100);
        // Rows of a triangle growing by two pixels each, as on the warning.
        Shapes triangle;
        for (int row = 0; row < 60; ++row) triangle << QRect(100 - row, 30 + row, 2 * row + 1, 1);
        QTest::newRow("triangle") << triangle << 6 << qint64(4400);
    }

    void piecesHoldEveryVisiblePixelOnce() {
        QFETCH(Shapes, shapes);
        QFETCH(int, mostPieces);
        QFETCH(qint64, mostPixels);
        QImage picture(200, 100, QImage::Format_ARGB32);
        picture.fill(Qt::transparent);
        for (const QRect &shape : shapes) QPainter(&picture).fillRect(shape, QColor(1, 2, 3, 40));
        const QRect area(0, 2, 200, 98);

        const std::vector<QRect> pieces = visiblePieces(picture, area, 100);

        const QString problem = coverProblem(picture, area, pieces);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QVERIFY2(int(pieces.size()) <= mostPieces, qPrintable(QString::number(pieces.size())));
        QVERIFY2(pixelCount(pieces) <= mostPixels, qPrintable(QString::number(pixelCount(pieces))));
    }

    // The built-in pictures: the background kept opaque and whole over the
    // control, each overlay in pieces that show exactly its picture and hold
    // little beyond its visible pixels, all of them small together.
    void builtInArtwork() {
        const QSize control(1920, 1060);
        const auto pictures = decodeDisplayArtwork(control);
        QCOMPARE(pictures[0].pieces.size(), std::size_t(1));
        QCOMPARE(pictures[0].pieces.front().pixels.format(), QImage::Format_RGB32);
        QCOMPARE(pictures[0].pieces.front().placement(), QRect(QPoint(0, 0), control));
        qint64 bytes = 0;
        for (int i = 0; i < DisplayLayerCount; ++i) {
            const DecodedPicture &picture = pictures[i];
            const QImage source = QImage(displayPictureFile(DisplayLayerNames[i]))
                                      .convertToFormat(QImage::Format_ARGB32_Premultiplied);
            const QRect shown(QPoint(0, 10), control);
            QVERIFY2(reassembled(picture, control) == source.copy(shown), DisplayLayerNames[i]);

            std::vector<QRect> pieces;
            for (const PicturePiece &piece : picture.pieces) {
                pieces.push_back(piece.placement().translated(shown.topLeft()));
                bytes += piece.pixels.sizeInBytes();
            }
            const QString problem = coverProblem(source, shown, pieces);
            QVERIFY2(problem.isEmpty(), qPrintable(QString(DisplayLayerNames[i]) + ": " + problem));
            qint64 visiblePixels = 0;
            for (int y = shown.top(); y <= shown.bottom(); ++y) {
                for (int x = 0; x < control.width(); ++x) visiblePixels += visible(source, x, y);
            }
            QVERIFY2(pixelCount(pieces) <= 2 * visiblePixels, DisplayLayerNames[i]);
        }
        QVERIFY2(bytes <= 20 * 1000 * 1000, qPrintable(QString::number(bytes)));
    }
};

QTEST_MAIN(DecodedPictureTest)
#include "DecodedPictureTest.moc"

// Repainting the whole picture area: with every overlay shown it should cost
// at most twice what the background alone costs. The naive rows blend ten
// full-size pictures for comparison.
#include <QPainter>
#include <QTest>

#include "Station.h"
#include "artwork/DisplayArtwork.h"
#include "fonts/StationFonts.h"

namespace {

const tavik::Layer Overlays[] = {
    tavik::Layer::InsideF, tavik::Layer::InsideS, tavik::Layer::FrontF,
    tavik::Layer::FrontS,  tavik::Layer::HeelF,   tavik::Layer::HeelS,
    tavik::Layer::SoleF,   tavik::Layer::SoleS,   tavik::Layer::FailError};

}  // namespace

class RepaintBenchmark : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { registerTahomaFaces(); }

    void repaintPictureArea_data() {
        QTest::addColumn<bool>("overlaysShown");
        QTest::newRow("background alone") << false;
        QTest::newRow("nine overlays") << true;
    }

    void repaintPictureArea() {
        QFETCH(bool, overlaysShown);
        Station station;
        QVERIFY(station.showActive());
        for (tavik::Layer layer : Overlays) station.form.SetLayerVisible(layer, overlaysShown);
        // The background covers the window: repainting it repaints every
        // picture and label above it, as a layer change does in its region.
        QWidget *pictureArea = station.element("backgroundImage");
        pictureArea->repaint();
        QBENCHMARK {
            pictureArea->repaint();
        }
    }

    void naiveFullSizeBlend_data() {
        QTest::addColumn<int>("layers");
        QTest::newRow("background alone") << 1;
        QTest::newRow("ten layers") << 10;
    }

    void naiveFullSizeBlend() {
        QFETCH(int, layers);
        QList<QImage> pictures;
        for (int i = 0; i < layers; ++i) {
            pictures << QImage(displayPictureFile(DisplayLayerNames[i]))
                            .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        }
        QImage frame(1920, 1060, QImage::Format_ARGB32_Premultiplied);
        QBENCHMARK {
            QPainter painter(&frame);
            for (const QImage &picture : pictures) painter.drawImage(0, -10, picture);
        }
    }
};

QTEST_MAIN(RepaintBenchmark)
#include "RepaintBenchmark.moc"

// The built program on an X server: it starts into its window, which reads
// off the screen as the start state, and runs on the reader library that
// LD_LIBRARY_PATH puts in place of the one its RUNPATH names.
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTest>

#include "Composition.h"

namespace {

const QStringList StartLayers = {"backgroundImage", "InsideF", "InsideS", "FrontF", "FrontS",
                                 "HeelF",           "HeelS",   "SoleF",   "SoleS"};

// Inside, Front, Heel and Sole boxes, a rim, the banner and the gold rule.
const QList<QPoint> SamplePoints = {{220, 335}, {220, 740}, {1375, 335}, {1375, 740},
                                    {208, 390}, {600, 60},  {941, 984}};

QStringList mismatches(const QImage &screen) {
    QStringList problems;
    for (const QPoint &point : SamplePoints) {
        const QColor expected = composedPixel(StartLayers, point);
        if (!sameColour(screen.pixelColor(point), expected, 3))
            problems << QString("(%1, %2): %3 instead of %4")
                            .arg(point.x())
                            .arg(point.y())
                            .arg(screen.pixelColor(point).name(), expected.name());
    }
    return problems;
}

}  // namespace

class ProgramUnderXvfbTest : public QObject {
    Q_OBJECT

  private slots:
    void startsIntoItsWindowOnTheGivenReaderLibrary() {
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("LD_LIBRARY_PATH", TAVIK_READER_DOUBLE_DIR);
        environment.insert("QT_QPA_PLATFORM", "xcb");
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.start(TAVIK_PROGRAM);
        QVERIFY(program.waitForStarted());

        QScreen *screen = QGuiApplication::primaryScreen();
        QImage shot;
        QStringList problems;
        const bool settled = QTest::qWaitFor(
            [&] {
                shot = screen->grabWindow(0).toImage();
                problems = mismatches(shot);
                return problems.isEmpty() || program.state() != QProcess::Running;
            },
            30000);
        shot.save(TAVIK_SCREENSHOT);
        QVERIFY2(settled && problems.isEmpty(), qPrintable(problems.join("\n")));

        QFile maps(QString("/proc/%1/maps").arg(program.processId()));
        QVERIFY(maps.open(QIODevice::ReadOnly));
        QVERIFY(maps.readAll().contains(TAVIK_READER_DOUBLE_DIR "/librr3036.so"));

        program.terminate();
        QVERIFY(program.waitForFinished());
    }
};

QTEST_MAIN(ProgramUnderXvfbTest)
#include "ProgramUnderXvfbTest.moc"

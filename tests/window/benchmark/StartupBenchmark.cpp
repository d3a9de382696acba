// The time from creating the window to its first painted frame, beside the
// time to decode the ten pictures alone.
#include <QEventLoop>
#include <QTest>

#include "FakeReaderLibrary.h"
#include "Unit1.h"
#include "artwork/DisplayArtwork.h"
#include "fonts/StationFonts.h"

namespace {

// Ends an event loop when the watched widget paints.
class FirstPaint : public QObject {
  public:
    FirstPaint(QWidget *watched, QEventLoop &loop) : loop_(loop) {
        watched->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::Paint) loop_.quit();
        return false;
    }

  private:
    QEventLoop &loop_;
};

}  // namespace

class StartupBenchmark : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { registerTahomaFaces(); }

    void decodeTenPictures() {
        QBENCHMARK {
            decodeDisplayArtwork({1920, 1060});
        }
    }

    void startToFirstFrame() {
        FakeReaderLibrary reader;
        QBENCHMARK {
            TForm1 form(reader);
            QEventLoop loop;
            FirstPaint firstPaint(form.findChild<QWidget *>("backgroundImage"), loop);
            form.show();
            loop.exec();
        }
    }
};

QTEST_MAIN(StartupBenchmark)
#include "StartupBenchmark.moc"

// The three modal dialogs and the error box: caption, icon, text, buttons,
// default button and what the caller gets back.
#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QTimer>

#include "app/ApplicationTitle.h"
#include "app/fonts/StationFonts.h"
#include "tests/doubles/window/MessageBoxWatcher.h"
#include "tests/doubles/window/Station.h"

using Dismissal = std::function<void(QMessageBox &)>;
Q_DECLARE_METATYPE(Dismissal)

namespace {

// A button's access key, pressed once the box has the keyboard.
Dismissal pressAccessKey(Qt::Key key) {
    return [key](QMessageBox &box) {
        box.activateWindow();
        if (QTest::qWaitForWindowActive(&box)) QTest::keyClick(&box, key, Qt::AltModifier);
    };
}

// The least width at which a title bar shows `caption` whole: the caption in
// the bold title font beside the window icon, three boxes and the padding,
// each as wide as the bar is high.
int captionWidth(const QString &caption) {
    const int titleBarHeight = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
    QFont titleFont = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    titleFont.setBold(true);
    return QFontMetrics(titleFont).horizontalAdvance(caption) + 5 * titleBarHeight;
}

// Gives the standard buttons of dialogs icons, as some desktops' themes do.
class ButtonIconsStyle : public QProxyStyle {
  public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returned) const override {
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons) return 1;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

}  // namespace

class WindowDialogsTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        QApplication::setStyle(new ButtonIconsStyle);
        registerTahomaFace();
        QCoreApplication::setApplicationName(
            applicationTitleFromProgramFile("/opt/station/STATION.EXE"));
    }

    void plainMessageBox_data() {
        QTest::addColumn<QString>("title");
        QTest::newRow("short title") << "Station";
        // The caption that a box as narrow as its message cut.
        QTest::newRow("the program's title") << "tavik-tester";
    }

    void plainMessageBox() {
        QFETCH(QString, title);
        const QString programTitle = QCoreApplication::applicationName();
        QCoreApplication::setApplicationName(title);
        Station station;
        MessageBoxWatcher watcher(pressEnter);
        station.form.ShowMessage("Scanner disconnected!");
        QCoreApplication::setApplicationName(programTitle);
        QCOMPARE(watcher.records().size(), 1);
        const MessageBoxRecord &box = watcher.records().first();
        QCOMPARE(box.caption, title);
        QCOMPARE(box.icon, QMessageBox::NoIcon);
        QCOMPARE(box.text, QString("Scanner disconnected!"));
        QCOMPARE(box.buttonsLeftToRight, QStringList{"OK"});
        QCOMPARE(box.defaultButton, QString("OK"));
        QVERIFY(!box.anyButtonIcon);
        // No empty icon column: the text starts at the margin.
        QCOMPARE(box.textIndent, 0);
        QVERIFY2(box.width >= captionWidth(box.caption), qPrintable(QString::number(box.width)));
    }

    void informationMessageBox() {
        Station station;
        MessageBoxWatcher watcher(pressEnter);
        station.form.ShowInformation("Communication error: Fail to Open!");
        QCOMPARE(watcher.records().size(), 1);
        const MessageBoxRecord &box = watcher.records().first();
        QCOMPARE(box.caption, QString("Information"));
        QCOMPARE(box.icon, QMessageBox::Information);
        QCOMPARE(box.text, QString("Communication error: Fail to Open!"));
        QCOMPARE(box.buttonsLeftToRight, QStringList{"OK"});
        QCOMPARE(box.defaultButton, QString("OK"));
        QVERIFY(!box.anyButtonIcon);
        QVERIFY(box.textIndent > 0);
        QVERIFY(box.width >= captionWidth(box.caption));
    }

    void confirmationDialog_data() {
        QTest::addColumn<Dismissal>("dismiss");
        QTest::addColumn<bool>("yes");
        QTest::newRow("Enter takes the default") << Dismissal(pressEnter) << true;
        QTest::newRow("Yes clicked") << clickButton("&Yes") << true;
        QTest::newRow("No clicked") << clickButton("&No") << false;
        QTest::newRow("Esc") << Dismissal(pressEscape) << false;
        QTest::newRow("close box") << Dismissal(closeByCloseBox) << false;
        QTest::newRow("Alt+Y") << pressAccessKey(Qt::Key_Y) << true;
        QTest::newRow("Alt+N") << pressAccessKey(Qt::Key_N) << false;
    }

    void confirmationDialog() {
        QFETCH(Dismissal, dismiss);
        QFETCH(bool, yes);
        Station station;
        MessageBoxWatcher watcher(dismiss);
        const bool answer = station.form.ConfirmYesNo("Are you sure to disconnect the scanner?");
        QCOMPARE(answer, yes);
        QCOMPARE(watcher.records().size(), 1);
        const MessageBoxRecord &box = watcher.records().first();
        QCOMPARE(box.caption, QString("Information"));
        QCOMPARE(box.icon, QMessageBox::Information);
        QCOMPARE(box.text, QString("Are you sure to disconnect the scanner?"));
        QCOMPARE(box.buttonsLeftToRight, (QStringList{"&Yes", "&No"}));
        QCOMPARE(box.defaultButton, QString("&Yes"));
        QVERIFY(!box.anyButtonIcon);
        QVERIFY(box.width >= captionWidth(box.caption));
    }

    void dialogsAreModalAndTheScanTimerKeepsTicking() {
        Station station;
        QVERIFY(station.showActive());
        station.clickConnect();
        const int before = station.reader.callCount("Inventory");
        bool modal = false;
        bool scannedBehind = false;
        MessageBoxWatcher watcher([&](QMessageBox &box) {
            modal = box.isModal() && box.parentWidget() == &station.form;
            QTimer::singleShot(0, &box, [&] {
                scannedBehind = QTest::qWaitFor(
                    [&] { return station.reader.callCount("Inventory") >= before + 2; });
                pressEnter(box);
            });
        });
        station.form.ShowInformation("tavik tester is scanning! Please stop scanning!");
        QVERIFY(modal);
        QVERIFY(scannedBehind);
    }

    // A rejected reader: the plain box, then the information box, with the
    // status panel already back at "Port Closed".
    void rejectedReaderBringsBothBoxes() {
        Station station;
        QVERIFY(station.showActive());
        station.reader.reportedAddress ^= 0x01;
        MessageBoxWatcher watcher(pressEnter);
        station.clickConnect();
        QCOMPARE(watcher.records().size(), 2);
        QCOMPARE(watcher.records()[0].caption, QString("Station"));
        QCOMPARE(watcher.records()[0].text,
                 QString("This device is not supported by the Orvel system."));
        QCOMPARE(watcher.records()[1].caption, QString("Information"));
        QCOMPARE(watcher.records()[1].text, QString("Communication error: Fail to Open!"));
    }

    void anEscapingExceptionShowsTheErrorBoxAndTheLoopGoesOn() {
        Station station;
        QVERIFY(station.showActive());
        station.reader.openThrows = "Port driver failed";
        MessageBoxWatcher watcher(pressEnter);
        station.clickConnect();
        QCOMPARE(watcher.records().size(), 1);
        const MessageBoxRecord &box = watcher.records().first();
        QCOMPARE(box.caption, QString("Station"));
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.text, QString("Port driver failed"));
        QCOMPARE(box.buttonsLeftToRight, QStringList{"OK"});

        station.reader.openThrows.clear();
        station.clickConnect();
        QCOMPARE(station.element<QPushButton>("ButtonConnect")->text(), QString("Disconnect"));
    }
};

QTEST_MAIN(WindowDialogsTest)
#include "WindowDialogsTest.moc"

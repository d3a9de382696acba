// The application title derived from the program file's name.
#include <QTest>

#include "app/ApplicationTitle.h"

class ApplicationTitleTest : public QObject {
    Q_OBJECT

  private slots:
    void titleRule_data() {
        QTest::addColumn<QString>("programFile");
        QTest::addColumn<QString>("title");
        QTest::newRow("upper case with extension") << "/opt/STATION.EXE"
                                                   << "Station";
        QTest::newRow("cut at the first dot") << "/usr/bin/tester.main.exe"
                                              << "tester";
        QTest::newRow("first character kept") << "/usr/bin/tavik-tester"
                                              << "tavik-tester";
        QTest::newRow("later characters lowered") << "/bin/TaVIK"
                                                  << "Tavik";
        QTest::newRow("first character not raised") << "/bin/sTATION.EXE"
                                                    << "station";
        QTest::newRow("dots in folder names") << "/home/a.b/Run.x"
                                              << "Run";
        QTest::newRow("no folder") << "Station.exe"
                                   << "Station";
        QTest::newRow("starts with a dot") << "/bin/.hidden"
                                           << "";
        QTest::newRow("backslash is no separator here") << "/x/C:\\Apps\\Tool.exe"
                                                        << "C:\\apps\\tool";
    }

    void titleRule() {
        QFETCH(QString, programFile);
        QFETCH(QString, title);
        QCOMPARE(applicationTitleFromProgramFile(programFile), title);
    }
};

QTEST_MAIN(ApplicationTitleTest)
#include "ApplicationTitleTest.moc"

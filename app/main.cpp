#include <QApplication>
#include <exception>

#include "ApplicationTitle.h"
#include "LinkedReaderLibrary.h"
#include "Unit1.h"
#include "artwork/DisplayArtwork.h"
#include "dialogs/MessageDialogs.h"
#include "fonts/StationFonts.h"

int main(int argc, char *argv[]) {
    // The window is laid out in device pixels and its pictures are shown 1:1:
    // a scaled display shows it smaller instead of blurring it.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    // The station takes no command line: Qt sees the program's name alone, so
    // none of its own options (-qwindowtitle, -style ...) changes the window.
    int qtArgumentCount = argc > 0 ? 1 : 0;
    QApplication application(qtArgumentCount, argv);
    QCoreApplication::setApplicationName(
        applicationTitleFromProgramFile(QCoreApplication::applicationFilePath()));
    QGuiApplication::setDesktopFileName(QStringLiteral("tavik-tester"));
    QApplication::setWindowIcon(mainIcon());
    registerTahomaFace();

    tavik::LinkedReaderLibrary reader;
    try {
        TForm1 Form1(reader);
        Form1.show();
        return application.exec();
    } catch (const std::exception &error) {
        showErrorBox(nullptr, QString::fromLocal8Bit(error.what()));
        return 1;
    }
}

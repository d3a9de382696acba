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
    QApplication application(argc, argv);
    QCoreApplication::setApplicationName(
        applicationTitleFromProgramFile(QCoreApplication::applicationFilePath()));
    QGuiApplication::setDesktopFileName(QStringLiteral("tavik-tester"));
    QApplication::setWindowIcon(mainIcon());
    registerTahomaFaces();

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

// Writes small crops of the count label and of the three message boxes, as
// the window shows them, into the folder named by the first argument; the
// second is appended to every file name (for example "-after").
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <functional>
#include <iostream>

#include "app/fonts/StationFonts.h"
#include "tests/doubles/window/MessageBoxWatcher.h"
#include "tests/doubles/window/Station.h"

namespace {

// Around the centre of the count box at the design size, with room above and
// below for a count placed too high or too low.
const QRect CountCrop(770, 340, 440, 360);

bool save(const QImage &image, const QDir &folder, const QString &name, const QString &suffix) {
    const QString file = folder.filePath(name + suffix + ".png");
    const bool saved = image.save(file, "PNG");
    std::cout << (saved ? "wrote " : "could not write ") << qPrintable(file) << std::endl;
    return saved;
}

// Opens a box through `open`, grabs it once it shows and closes it with Enter.
QImage grabBox(const std::function<void()> &open) {
    QImage grabbed;
    MessageBoxWatcher watcher([&](QMessageBox &box) {
        QTest::qWait(50);
        grabbed = box.grab().toImage();
        pressEnter(box);
    });
    open();
    return grabbed;
}

}  // namespace

int main(int argc, char **argv) {
    QApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 2) {
        std::cerr << "usage: DocScreenshots <folder> [name suffix]" << std::endl;
        return 2;
    }
    const QDir folder(arguments[1]);
    const QString suffix = arguments.value(2);
    QCoreApplication::setApplicationName(QStringLiteral("tavik-tester"));
    registerTahomaFace();

    Station station;
    if (!station.showActive()) {
        std::cerr << "the station window never became active" << std::endl;
        return 1;
    }
    station.clickConnect();
    bool saved = true;
    const struct {
        const char *name;
        int32_t result;
        std::vector<uint8_t> dsfids;
    } counts[] = {
        {"count-1", 0, {0x12}},
        {"count-5", 0, {0x12, 0x13, 0x14, 0x15, 0x25}},
        {"count-Err", 12, {}},
    };
    for (const auto &count : counts) {
        station.scan(count.result, count.dsfids);
        QTest::qWait(50);
        saved &= save(station.form.grab(CountCrop).toImage(), folder, count.name, suffix);
    }

    saved &= save(grabBox([&] { station.form.ShowMessage("Scanner disconnected!"); }), folder,
                  "box-disconnected", suffix);
    saved &=
        save(grabBox([&] { station.form.ConfirmYesNo("Are you sure to disconnect the scanner?"); }),
             folder, "box-confirm", suffix);
    saved &=
        save(grabBox([&] { station.form.ShowInformation("Communication error: Fail to Open!"); }),
             folder, "box-information", suffix);
    return saved ? 0 : 1;
}

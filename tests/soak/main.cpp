// tavik-soak: the station against the reader emulator for many scans under a
// random fault mix. scripts/soak builds and runs it; CTest runs a short one.
#include <QApplication>
#include <QCommandLineParser>
#include <iostream>
#include <random>

#include "reader/common/Timeouts.h"
#include "reader/emulator/EmulatedReader.h"
#include "tests/soak/Soak.h"

namespace {

// The library's bound of an Inventory call to the emulator's reader.
constexpr auto kInventoryBound = rr3036::inventoryBound(rr3036::emulator::kInventoryTimeLimit);

// The offscreen platform says so for every message box; it is not news.
void quietOffscreenNotes(QtMsgType type, const QMessageLogContext &context, const QString &text) {
    if (text.contains(QLatin1String("does not support propagateSizeHints"))) return;
    std::cerr << qPrintable(qFormatLogMessage(type, context, text)) << std::endl;
}

}  // namespace

int main(int argc, char *argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quietOffscreenNotes);
    QApplication application(argc, argv);

    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Scans the station against the reader emulator under a random fault mix and checks "
        "every verdict.");
    parser.addHelpOption();
    const QCommandLineOption scans("scans", "F9 scans to check (default 10000).", "N", "10000");
    const QCommandLineOption seed("seed", "Seed of the fault mix (default: random).", "S");
    const QCommandLineOption bound(
        "inventory-bound-ms",
        QString("The library's longest Inventory call, in ms (default %1); a scan may take %2 "
                "more.")
            .arg(kInventoryBound.count())
            .arg(kScanMargin.count()),
        "MS", QString::number(kInventoryBound.count()));
    parser.addOptions({scans, seed, bound});
    parser.process(application);

    SoakSettings settings;
    bool numbers = true;
    bool ok = false;
    settings.scans = parser.value(scans).toLong(&ok);
    numbers = numbers && ok && settings.scans > 0;
    settings.seed =
        parser.isSet(seed) ? parser.value(seed).toULongLong(&ok) : std::random_device{}();
    numbers = numbers && ok;
    settings.inventoryBound = std::chrono::milliseconds(parser.value(bound).toLong(&ok));
    numbers = numbers && ok && settings.inventoryBound.count() > 0;
    if (!numbers) {
        std::cerr
            << "tavik-soak: --scans, --seed and --inventory-bound-ms take positive whole numbers\n";
        return 2;
    }

    std::cout << "soak: " << settings.scans << " scans, seed " << settings.seed << std::endl;
    Soak soak(settings);
    const SoakFigures &figures = soak.run();
    printReport(std::cout, figures, SOAK_SANITIZED);
    return passed(figures, SOAK_SANITIZED) ? 0 : 1;
}

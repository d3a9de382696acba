#include "fonts/StationFonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace {

#ifndef Q_OS_WIN
const QStringList TahomaFaceFiles = {
    QStringLiteral("/usr/share/wine/fonts/tahoma.ttf"),
    QStringLiteral("/usr/share/wine/fonts/tahomabd.ttf"),
};
#endif

QFont tahoma(int pixelSize, QFont::Weight weight) {
    QFont font;
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

}  // namespace

void registerTahomaFaces() {
#ifndef Q_OS_WIN  // Windows has Tahoma among its own fonts.
    for (const QString &file : TahomaFaceFiles) QFontDatabase::addApplicationFont(file);
#endif
}

QFont windowFont() {
    return tahoma(11, QFont::Normal);
}

QFont tagCountFont() {
    return tahoma(180, QFont::Bold);
}

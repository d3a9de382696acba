#include "app/fonts/StationFonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace {

QFont tahoma(int pixelSize, QFont::Weight weight) {
    QFont font;
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

}  // namespace

void registerTahomaFace() {
#ifdef TAVIK_TAHOMA_FILE
    QFontDatabase::addApplicationFont(QStringLiteral(TAVIK_TAHOMA_FILE));
#endif
}

QFont windowFont() {
    return tahoma(11, QFont::Normal);
}

QFont tagCountFont() {
    return tahoma(180, QFont::Bold);
}

#include "app/fonts/WindowsLineMetrics.h"

#include <QFont>
#include <QFontMetrics>
#include <QRawFont>
#include <QtEndian>

namespace {

// Byte offsets in the OS/2 table, the same in every version of it.
constexpr int WinAscentOffset = 74;
constexpr int WinDescentOffset = 76;

}  // namespace

WindowsLineMetrics windowsLineMetrics(const QFont &font) {
    const QRawFont raw = QRawFont::fromFont(font);
    const QByteArray os2 = raw.fontTable("OS/2");
    if (!raw.isValid() || os2.size() < WinDescentOffset + 2 || raw.unitsPerEm() <= 0) {
        const QFontMetrics metrics(font);
        return {metrics.ascent(), metrics.descent()};
    }
    const double pixelsPerUnit = raw.pixelSize() / raw.unitsPerEm();
    const auto scaled = [&](int offset) {
        return qRound(qFromBigEndian<quint16>(os2.constData() + offset) * pixelsPerUnit);
    };
    return {scaled(WinAscentOffset), scaled(WinDescentOffset)};
}

#include "artwork/DecodedPicture.h"

#include <QImageReader>
#include <algorithm>
#include <stdexcept>

namespace {

// The bounding box of the pixels with alpha above 0 inside `area`.
QRect visibleBounds(const QImage &argb, const QRect &area) {
    int left = area.right() + 1, right = area.left() - 1;
    int top = area.bottom() + 1, bottom = area.top() - 1;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        int first = area.left();
        while (first <= area.right() && qAlpha(row[first]) == 0) ++first;
        if (first > area.right()) continue;
        int last = area.right();
        while (qAlpha(row[last]) == 0) --last;
        left = std::min(left, first);
        right = std::max(right, last);
        top = std::min(top, y);
        bottom = y;
    }
    return left <= right ? QRect(QPoint(left, top), QPoint(right, bottom)) : QRect();
}

bool fullyOpaque(const QImage &argb) {
    for (int y = 0; y < argb.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        if (!std::all_of(row, row + argb.width(), [](QRgb p) { return qAlpha(p) == 255; }))
            return false;
    }
    return true;
}

}  // namespace

QPoint centredOffset(QSize controlSize, QSize pictureSize) {
    return {(controlSize.width() - pictureSize.width()) / 2,
            (controlSize.height() - pictureSize.height()) / 2};
}

DecodedPicture decodePicture(const QString &file, QSize controlSize) {
    QImageReader reader(file);
    QImage decoded = reader.read();
    if (decoded.isNull()) {
        throw std::runtime_error(
            QStringLiteral("Cannot decode %1: %2").arg(file, reader.errorString()).toStdString());
    }
    decoded.convertTo(QImage::Format_ARGB32);

    const QPoint offset = centredOffset(controlSize, decoded.size());
    const QRect shown = QRect(-offset, controlSize) & decoded.rect();
    const QRect kept = visibleBounds(decoded, shown);
    if (kept.isEmpty()) return {};

    QImage cropped = decoded.copy(kept);
    decoded = QImage();
    cropped.convertTo(fullyOpaque(cropped) ? QImage::Format_RGB32
                                           : QImage::Format_ARGB32_Premultiplied);
    return {std::move(cropped), kept.translated(offset)};
}

#include "app/artwork/DecodedPicture.h"

#include <QImageReader>
#include <algorithm>
#include <stdexcept>

#include "tester/Texts.h"

namespace {

// The bounding box of the pixels with alpha above 0 in `area` of the ARGB32 `image`.
QRect boundingBoxOfVisible(const QImage &image, const QRect &area) {
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        const auto visible = [](QRgb pixel) { return qAlpha(pixel) > 0; };
        const auto *first = std::find_if(row + area.left(), row + area.right() + 1, visible);
        if (first == row + area.right() + 1) continue;
        const auto last = std::find_if(std::make_reverse_iterator(row + area.right() + 1),
                                       std::make_reverse_iterator(first), visible);
        box |= QRect(QPoint(int(first - row), y), QPoint(int(last.base() - row) - 1, y));
    }
    return box;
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
        throw std::runtime_error(QString::fromUtf8(tavik::texts::CannotDecode)
                                     .arg(file, reader.errorString())
                                     .toStdString());
    }
    decoded.convertTo(QImage::Format_ARGB32);

    const QPoint offset = centredOffset(controlSize, decoded.size());
    const QRect kept = boundingBoxOfVisible(decoded, QRect(-offset, controlSize) & decoded.rect());
    if (kept.isEmpty()) return {};
    // A copy of its own, so that the rest of the decoded picture is freed.
    QImage pixels = decoded.copy(kept);
    pixels.convertTo(fullyOpaque(pixels) ? QImage::Format_RGB32
                                         : QImage::Format_ARGB32_Premultiplied);
    return {std::move(pixels), kept.topLeft() + offset};
}

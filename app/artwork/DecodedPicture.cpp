#include "artwork/DecodedPicture.h"

#include <QImageReader>
#include <algorithm>
#include <stdexcept>

#include "artwork/VisiblePieces.h"

namespace {

bool fullyOpaque(const QImage &argb) {
    for (int y = 0; y < argb.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        if (!std::all_of(row, row + argb.width(), [](QRgb p) { return qAlpha(p) == 255; }))
            return false;
    }
    return true;
}

}  // namespace

QRegion DecodedPicture::region() const {
    QRegion region;
    for (const PicturePiece &piece : pieces) region += piece.placement();
    return region;
}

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
    DecodedPicture picture;
    for (const QRect &kept : visiblePieces(decoded, shown)) {
        // A copy of its own, so that drawing a piece never strides over the rest.
        QImage pixels = decoded.copy(kept);
        pixels.convertTo(fullyOpaque(pixels) ? QImage::Format_RGB32
                                             : QImage::Format_ARGB32_Premultiplied);
        picture.pieces.push_back({std::move(pixels), kept.topLeft() + offset});
    }
    return picture;
}

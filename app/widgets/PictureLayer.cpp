#include "widgets/PictureLayer.h"

#include <QPaintEvent>
#include <QPainter>

PictureLayer::PictureLayer(DecodedPicture picture, const QRect &geometry, QWidget *parent)
    : QWidget(parent), picture_(std::move(picture)) {
    setGeometry(geometry);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    if (picture_.pieces.empty()) return;
    setMask(picture_.region());
    // Opaque pieces over the whole control spare the window painting what lies beneath.
    QRegion uncovered(rect());
    for (const PicturePiece &piece : picture_.pieces) {
        if (!piece.pixels.hasAlphaChannel()) uncovered -= piece.placement();
    }
    setAttribute(Qt::WA_OpaquePaintEvent, uncovered.isEmpty());
}

void PictureLayer::paintEvent(QPaintEvent *event) {
    QPainter painter(this);
    for (const PicturePiece &piece : picture_.pieces) {
        const QRect target = piece.placement() & event->rect();
        if (target.isEmpty()) continue;
        // The mask makes the paint region a set of rectangles, and the raster
        // engine blends row by row under such a clip; clipped to one rectangle
        // it copies or blends the piece in one pass.
        painter.setClipRect(target);
        painter.drawImage(target.topLeft(), piece.pixels, target.translated(-piece.position));
    }
}

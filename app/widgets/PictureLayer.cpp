#include "widgets/PictureLayer.h"

#include <QPaintEvent>
#include <QPainter>

PictureLayer::PictureLayer(DecodedPicture picture, const QRect &geometry, QWidget *parent)
    : QWidget(parent), picture_(std::move(picture)) {
    setGeometry(geometry);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    if (picture_.pieces.empty()) return;
    setMask(picture_.region());
    for (const PicturePiece &piece : picture_.pieces) {
        if (!piece.pixels.hasAlphaChannel()) opaque_ += piece.placement();
    }
    // Opaque pieces over the whole control spare the window painting what lies beneath.
    setAttribute(Qt::WA_OpaquePaintEvent, QRegion(rect()).subtracted(opaque_).isEmpty());
}

void PictureLayer::subtractCoveredFromAbove(QRegion &region) const {
    if (!parentWidget()) return;
    const QObjectList &siblings = parentWidget()->children();
    for (qsizetype i = siblings.indexOf(this) + 1; i < siblings.size() && !region.isEmpty(); ++i) {
        const auto *above = qobject_cast<const PictureLayer *>(siblings[i]);
        if (above && above->isVisible()) region -= above->opaque_.translated(above->pos() - pos());
    }
}

void PictureLayer::paintEvent(QPaintEvent *event) {
    QRegion shown = event->region();
    // The window paints the shown controls above in the same pass, and their
    // opaque pieces hide whatever this one would put beneath them. A picture
    // opaque over its whole control still paints in one pass: one stream
    // through the frame costs less than the broken stretches between what
    // covers it, and leaves the frame's rows in the cache for the pieces above.
    if (!testAttribute(Qt::WA_OpaquePaintEvent)) subtractCoveredFromAbove(shown);
    // Under a clip of several rectangles, as a mask makes it, the raster
    // engine blends row by row; under one rectangle it copies or blends a
    // piece in one pass. So each rectangle of the region is a clip of its own,
    // with every piece that meets it drawn under it.
    const bool clippedToOneRect = event->region().rectCount() == 1;
    QPainter painter(this);
    for (const QRect &area : shown) {
        if (!clippedToOneRect) painter.setClipRect(area);
        for (const PicturePiece &piece : picture_.pieces) {
            const QRect target = area & piece.placement();
            if (target.isEmpty()) continue;
            painter.drawImage(target.topLeft(), piece.pixels, target.translated(-piece.position));
        }
    }
}

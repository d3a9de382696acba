#include "widgets/PictureLayer.h"

#include <QPaintEvent>
#include <QPainter>

PictureLayer::PictureLayer(DecodedPicture picture, const QRect &geometry, QWidget *parent)
    : QWidget(parent), picture_(std::move(picture)) {
    setGeometry(geometry);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    if (picture_.placement.isEmpty()) return;
    setMask(QRegion(picture_.placement));
    // An opaque picture over the whole control spares the window painting what lies beneath.
    const bool opaque = !picture_.pixels.hasAlphaChannel() && picture_.placement.contains(rect());
    setAttribute(Qt::WA_OpaquePaintEvent, opaque);
}

void PictureLayer::paintEvent(QPaintEvent *event) {
    const QRect target = picture_.placement & event->rect();
    if (target.isEmpty()) return;
    QPainter painter(this);
    painter.drawImage(target, picture_.pixels, target.translated(-picture_.placement.topLeft()));
}

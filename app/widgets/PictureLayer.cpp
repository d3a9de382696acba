#include "app/widgets/PictureLayer.h"

#include <QPainter>

PictureLayer::PictureLayer(DecodedPicture picture, const QRect &control, QWidget *parent)
    : QWidget(parent), pixels_(std::move(picture.pixels)) {
    setGeometry(QRect(control.topLeft() + picture.position, pixels_.size()));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // An opaque picture spares the window painting what lies beneath it.
    setAttribute(Qt::WA_OpaquePaintEvent, !pixels_.isNull() && !pixels_.hasAlphaChannel());
}

void PictureLayer::paintEvent(QPaintEvent *) {
    QPainter(this).drawImage(0, 0, pixels_);
}

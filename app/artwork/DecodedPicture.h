#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

// A display picture as it is kept in memory: the bounding box of what can show
// in its control and is not fully transparent. Opaque everywhere it is RGB32
// (copied when drawn), otherwise premultiplied ARGB32 (blended).
struct DecodedPicture {
    // Null for a picture that holds nothing visible.
    QImage pixels;
    // Where `pixels` lies, in control coordinates.
    QPoint position;

    QRect placement() const { return {position, pixels.size()}; }
};

// Decodes the picture in `file` for a control of `controlSize`, centred in it
// unscaled, each offset (control − picture) / 2 truncated toward zero.
// Throws std::runtime_error when the file cannot be decoded.
DecodedPicture decodePicture(const QString &file, QSize controlSize);

// The offset at which a picture of `pictureSize` lies when centred in a
// control of `controlSize`.
QPoint centredOffset(QSize controlSize, QSize pictureSize);

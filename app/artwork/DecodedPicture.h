#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

// A display picture as it is kept in memory: only the part of it that can
// show in its control and is not fully transparent. An opaque part is kept as
// RGB32 (copied, never blended); any other as premultiplied ARGB32.
struct DecodedPicture {
    QImage pixels;
    // Where `pixels` lies in control coordinates. Empty (and `pixels` null)
    // for a picture that holds nothing visible.
    QRect placement;
};

// Decodes the picture in `file` for a control of `controlSize`, centred in it
// unscaled, each offset (control − picture) / 2 truncated toward zero.
// Throws std::runtime_error when the file cannot be decoded.
DecodedPicture decodePicture(const QString &file, QSize controlSize);

// The offset at which a picture of `pictureSize` lies when centred in a
// control of `controlSize`.
QPoint centredOffset(QSize controlSize, QSize pictureSize);

#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <QString>
#include <vector>

// One rectangle of a display picture. A piece whose pixels are all opaque is
// kept as RGB32 (copied, never blended); any other as premultiplied ARGB32.
struct PicturePiece {
    QImage pixels;
    // Where `pixels` lies, in control coordinates.
    QPoint position;

    QRect placement() const { return {position, pixels.size()}; }
};

// A display picture as it is kept in memory: only the parts of it that can
// show in its control and are not fully transparent, as a few disjoint pieces.
struct DecodedPicture {
    // None for a picture that holds nothing visible.
    std::vector<PicturePiece> pieces;

    // Where the pieces lie, in control coordinates.
    QRegion region() const;
};

// Decodes the picture in `file` for a control of `controlSize`, centred in it
// unscaled, each offset (control − picture) / 2 truncated toward zero.
// Throws std::runtime_error when the file cannot be decoded.
DecodedPicture decodePicture(const QString &file, QSize controlSize);

// The offset at which a picture of `pictureSize` lies when centred in a
// control of `controlSize`.
QPoint centredOffset(QSize controlSize, QSize pictureSize);

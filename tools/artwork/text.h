// Lettering: glyph outlines from font files (QRawFont), fitted to the cap heights and bounding
// word boxes with QTransform, and rasterised to coverage masks with QPainter.
#pragma once

#include <QImage>
#include <QPainterPath>
#include <QRawFont>
#include <QString>

#include "tools/artwork/raster.h"

namespace art {

// Loads a font file; throws with the file name when it is missing or unreadable.
QRawFont loadFont(const QString &file);

struct WordStyle {
    double capHeight;  // height of the flat capitals (baseline to cap line)
    double width;      // exact width of the word's bounding box (0 or less: natural)
    double overshoot =
        -1;  // round letters reach this far past cap line and baseline (-1: the font's)
    double tracking = 0;  // extra space between letters, in units of the cap height
};

// The outline of `text` with its bounding box from x 0 to `width`, the cap line at y 0 and the
// baseline at y capHeight.
QPainterPath wordPath(const QRawFont &font, const QString &text, const WordStyle &style);

// Moves a path so that its bounding box's top-left corner lies at (x, y).
QPainterPath placed(const QPainterPath &p, double x, double y);

// Maps a path so that its bounding box becomes exactly `target` (independent x and y scale).
QPainterPath fitted(const QPainterPath &p, const QRectF &target);

// Coverage (0..1) of a filled path, over the pixels its bounding box touches.
struct Mask {
    int x0 = 0, y0 = 0, w = 0, h = 0;
    std::vector<float> a;
    float at(int x, int y) const {
        if (x < x0 || y < y0 || x >= x0 + w || y >= y0 + h) return 0.f;
        return a[size_t(y - y0) * w + (x - x0)];
    }
};
Mask rasterise(const QPainterPath &p);

// Source-over of a mask in one colour onto a canvas.
void paintMask(Canvas &c, const Mask &m, const Rgb &colour);

// Source-over of a QImage (ARGB32 premultiplied) whose top-left pixel goes to (ox, oy).
void paintImage(Canvas &c, const QImage &img, int ox, int oy);

}  // namespace art

#include "tools/artwork/text.h"

#include <QPainter>
#include <QTransform>
#include <stdexcept>

namespace art {

QRawFont loadFont(const QString &file) {
    QRawFont f(file, 1000.0, QFont::PreferNoHinting);
    if (!f.isValid())
        throw std::runtime_error("cannot load font " + file.toStdString() +
                                 " (install the packages in scripts/packages/artwork.txt)");
    return f;
}

namespace {

// Glyph outlines of a string at 1000 px, laid out with kerned advances, baseline y 0.
std::vector<QPainterPath> glyphs(const QRawFont &font, const QString &text, double tracking) {
    const QList<quint32> idx = font.glyphIndexesForString(text);
    const QList<QPointF> adv = font.advancesForGlyphIndexes(idx, QRawFont::KernedAdvances);
    std::vector<QPainterPath> out;
    double x = 0;
    for (qsizetype i = 0; i < idx.size(); ++i) {
        QPainterPath g = font.pathForGlyph(idx[i]);
        out.push_back(g.translated(x, 0));
        x += adv[i].x() + tracking;
    }
    return out;
}

double capHeightOf(const QRawFont &font) {
    const QList<quint32> idx = font.glyphIndexesForString(QStringLiteral("H"));
    return -font.pathForGlyph(idx[0]).boundingRect().top();
}

}  // namespace

QPainterPath wordPath(const QRawFont &font, const QString &text, const WordStyle &style) {
    const double cap0 = capHeightOf(font);
    const double s = style.capHeight / cap0;
    std::vector<QPainterPath> gs = glyphs(font, text, style.tracking * cap0);
    QPainterPath all;
    for (QPainterPath &g : gs) {
        g = QTransform::fromScale(s, s).map(g);
        const QRectF b = g.boundingRect();
        const double cap = style.capHeight;
        const bool round = b.top() < -cap - 0.004 * cap || b.bottom() > 0.004 * cap;
        if (round && style.overshoot >= 0) {
            // Map the glyph's top to -cap - overshoot and its bottom to +overshoot.
            const double top = b.top(), bot = b.bottom();
            const double nt = -cap - style.overshoot, nb = style.overshoot;
            const double m = (nb - nt) / (bot - top);
            g = QTransform(1, 0, 0, m, 0, nt - m * top).map(g);
        }
        all.addPath(g);
    }
    all.setFillRule(Qt::WindingFill);
    const QRectF b = all.boundingRect();
    const double sx = style.width > 0 ? style.width / b.width() : 1.0;
    QPainterPath out = QTransform(sx, 0, 0, 1, -b.left() * sx, style.capHeight).map(all);
    out.setFillRule(Qt::WindingFill);
    return out;
}

QPainterPath placed(const QPainterPath &p, double x, double y) {
    const QRectF b = p.boundingRect();
    return p.translated(x - b.left(), y - b.top());
}

QPainterPath fitted(const QPainterPath &p, const QRectF &t) {
    const QRectF b = p.boundingRect();
    const double sx = t.width() / b.width(), sy = t.height() / b.height();
    return QTransform(sx, 0, 0, sy, t.left() - b.left() * sx, t.top() - b.top() * sy).map(p);
}

Mask rasterise(const QPainterPath &p) {
    const QRectF b = p.boundingRect();
    Mask m;
    m.x0 = int(std::floor(b.left())) - 1;
    m.y0 = int(std::floor(b.top())) - 1;
    m.w = int(std::ceil(b.right())) + 1 - m.x0;
    m.h = int(std::ceil(b.bottom())) + 1 - m.y0;
    QImage img(m.w, m.h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    {
        QPainter qp(&img);
        qp.setRenderHint(QPainter::Antialiasing, true);
        qp.translate(-m.x0, -m.y0);
        qp.fillPath(p, Qt::white);
    }
    m.a.resize(size_t(m.w) * m.h);
    for (int y = 0; y < m.h; ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        for (int x = 0; x < m.w; ++x) m.a[size_t(y) * m.w + x] = qAlpha(row[x]) / 255.0f;
    }
    return m;
}

void paintMask(Canvas &c, const Mask &m, const Rgb &colour) {
    for (int y = 0; y < m.h; ++y) {
        const int py = m.y0 + y;
        if (py < 0 || py >= c.height()) continue;
        for (int x = 0; x < m.w; ++x) {
            const int px = m.x0 + x;
            if (px < 0 || px >= c.width()) continue;
            c.blend(px, py, colour, m.a[size_t(y) * m.w + x]);
        }
    }
}

void paintImage(Canvas &c, const QImage &src, int ox, int oy) {
    const QImage img = src.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < img.height(); ++y) {
        const int py = oy + y;
        if (py < 0 || py >= c.height()) continue;
        const QRgb *row = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const int px = ox + x;
            if (px < 0 || px >= c.width()) continue;
            const QRgb v = row[x];
            if (qAlpha(v) == 0) continue;
            c.over(px, py,
                   Px{double(qRed(v)), double(qGreen(v)), double(qBlue(v)), qAlpha(v) / 255.0});
        }
    }
}

}  // namespace art

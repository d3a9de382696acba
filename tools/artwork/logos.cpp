// The logos of the banner and the application icon: abstract marks of our own and lettering of
// the invented name ORVEL. No real brand is drawn.
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPathStroker>
#include <QTransform>

#include "tools/artwork/layers.h"
#include "tools/artwork/text.h"

namespace art {

namespace {

// The mark at its construction size: 1910 × 1000 units (boolean operations flatten curves, so
// they are done large and the result is scaled down).
QPainterPath buildMark() {
    const double W = 1910, H = 1000;
    // An elliptical ring, a little narrower than the mark.
    QPainterPath outer, inner;
    outer.addEllipse(QPointF(W * 0.5, H * 0.5), 590, 500);
    inner.addEllipse(QPointF(W * 0.5 + 18, H * 0.5 - 6), 412, 318);
    QPainterPath ring = outer.subtracted(inner);

    // A swoosh across the whole width: a crescent from the lower left to the upper right, pointed
    // at both ends and thickest in the middle.
    QPainterPath sw;
    sw.moveTo(0, 780);
    sw.cubicTo(500, 430, 1300, 190, W, 160);
    sw.cubicTo(1350, 520, 600, 820, 0, 780);
    sw.closeSubpath();

    // Where the swoosh crosses the ring, the ring is cut back so that the two read as woven.
    QPainterPathStroker st;
    st.setWidth(80);
    st.setJoinStyle(Qt::RoundJoin);
    const QPainterPath gap = st.createStroke(sw).united(sw);
    QPainterPath mark = ring.subtracted(gap).united(sw);
    mark.setFillRule(Qt::WindingFill);
    return mark;
}

}  // namespace

QPainterPath logoMark() {
    static const QPainterPath mark = [] {
        const QPainterPath m = buildMark();
        return fitted(m, QRectF(0, 0, kMarkAspect, 1.0));
    }();
    return mark;
}

namespace {

QPainterPath markIn(const QRectF &r) {
    const QPainterPath m = logoMark();
    return QTransform(r.width() / kMarkAspect, 0, 0, r.height(), r.left(), r.top()).map(m);
}

// A pointy-topped hexagon outline with a check mark inside (the second banner logo's mark).
QPainterPath hexCheck(const QRectF &r) {
    const double cx = r.center().x(), cy = r.center().y();
    const double R = r.height() / 2;
    const double hw = r.width() / 2;
    QPolygonF outer, inner;
    const double t = R * 0.16;
    for (int i = 0; i < 6; ++i) {
        const double ang = (-90 + 60 * i) * M_PI / 180.0;
        outer << QPointF(cx + std::cos(ang) * hw / std::cos(M_PI / 6), cy + std::sin(ang) * R);
        inner << QPointF(cx + std::cos(ang) * (hw / std::cos(M_PI / 6) - t * 1.15),
                         cy + std::sin(ang) * (R - t * 1.15));
    }
    QPainterPath o, in;
    o.addPolygon(outer);
    o.closeSubpath();
    in.addPolygon(inner);
    in.closeSubpath();
    QPainterPath hex = o.subtracted(in);
    QPainterPath check;
    check.moveTo(cx - R * 0.40, cy + R * 0.02);
    check.lineTo(cx - R * 0.12, cy + R * 0.30);
    check.lineTo(cx + R * 0.42, cy - R * 0.30);
    QPainterPathStroker st;
    st.setWidth(R * 0.19);
    st.setJoinStyle(Qt::MiterJoin);
    st.setCapStyle(Qt::FlatCap);
    return hex.united(st.createStroke(check));
}

}  // namespace

QImage drawBannerContents(const Fonts &f) {
    QImage img(kWidth, 170, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);

    // Logo 1 (x 60–167, y 39–120): the white mark above the word ORVEL.
    {
        const QColor white(255, 255, 255);
        p.fillPath(markIn(QRectF(60.1, 39.1, 107.8, 107.8 / kMarkAspect)), white);
        WordStyle s{18.0, 107.8, -1, 0.12};
        QPainterPath w = wordPath(f.logo, QStringLiteral("ORVEL"), s);
        w = fitted(w, QRectF(60.1, 101.1, 107.8, 18.8));
        p.fillPath(w, white);
    }
    // Logo 2 (x 211–408, y 36–123): a near-white hexagon mark beside two lines of lettering.
    {
        const QColor nw(247, 247, 247);
        p.fillPath(hexCheck(QRectF(211.1, 36.1, 75.6, 86.8)), nw);
        QPainterPath l1 = wordPath(f.logo, QStringLiteral("ORVEL"), WordStyle{40, 100, -1, 0.06});
        l1 = fitted(l1, QRectF(298.0, 44.0, 109.9, 41.0));
        QPainterPath l2 =
            wordPath(f.logo, QStringLiteral("TEST SYSTEMS"), WordStyle{16, 100, -1, 0.25});
        l2 = fitted(l2, QRectF(298.5, 95.5, 109.4, 17.0));
        p.fillPath(l1, nw);
        p.fillPath(l2, nw);
    }
    // Title (from x 581, cap height 83: capitals from y 41 to the baseline at y 124).
    {
        const QColor tw(242, 242, 242);
        const QStringList words = {QStringLiteral("ORVEL"), QStringLiteral("TAVIK"),
                                   QStringLiteral("TEST")};
        WordStyle s{83.0, 100, 2.6, 0.03};
        // Natural widths at cap height 83, then one horizontal scale for all three words so that
        // the line (with 30 px gaps) is 850 px long.
        std::vector<double> natural;
        double sum = 0;
        for (const QString &w : words) {
            WordStyle probe = s;
            probe.width = 0;
            natural.push_back(wordPath(f.title, w, probe).boundingRect().width());
            sum += natural.back();
        }
        const double gap = 30.0;
        const double k = (850.0 - 2 * gap) / sum;
        double x = 581.2;
        for (int i = 0; i < 3; ++i) {
            WordStyle ws = s;
            ws.width = natural[size_t(i)] * k;
            QPainterPath w = wordPath(f.title, words[i], ws);
            w.translate(x, 41.0);
            p.fillPath(w, tw);
            x += ws.width + gap;
        }
    }
    // Logo 4 (x 1703–1859, y 26–133): gold outline lettering, two lines.
    {
        QLinearGradient g(0, 26, 0, 134);
        g.setColorAt(0.0, QColor(206, 169, 92));
        g.setColorAt(0.5, QColor(196, 156, 78));
        g.setColorAt(1.0, QColor(186, 143, 65));
        QPainterPath l1 = wordPath(f.title, QStringLiteral("ORVEL"), WordStyle{44, 100, -1, 0.10});
        QPainterPath l2 = wordPath(f.title, QStringLiteral("TAVIK"), WordStyle{44, 100, -1, 0.10});
        l1 = fitted(l1, QRectF(1705.0, 28.0, 152.5, 46.0));
        l2 = fitted(l2, QRectF(1705.0, 85.0, 152.5, 46.0));
        QPainterPathStroker st;
        st.setWidth(2.6);
        st.setJoinStyle(Qt::RoundJoin);
        QPainterPath outline = st.createStroke(l1).united(st.createStroke(l2));
        p.fillPath(outline, QBrush(g));
    }
    p.end();
    return img;
}

std::vector<uint8_t> drawIcon(int size) {
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing, true);
        const double h = size / kMarkAspect;  // 134 rows of 256
        p.fillPath(markIn(QRectF(0, (size - h) / 2, size, h)), Qt::white);
    }
    std::vector<uint8_t> out(size_t(size) * size * 4, 0);
    for (int y = 0; y < size; ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        for (int x = 0; x < size; ++x) {
            const int a = qAlpha(row[x]);
            if (a == 0) continue;
            uint8_t *o = &out[(size_t(y) * size + x) * 4];
            o[0] = 213;
            o[1] = 37;
            o[2] = 30;
            o[3] = uint8_t(a);
        }
    }
    return out;
}

}  // namespace art

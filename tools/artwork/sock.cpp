// The sock drawing of the background: a greyscale illustration of the tagged sock, ankle cuff at
// the top, heel to the right, toe down to the left. Our own shapes.
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPathStroker>
#include <QRadialGradient>
#include <QTransform>

#include "tools/artwork/layers.h"
#include "tools/artwork/text.h"

namespace art {

namespace {

// A smooth closed (or open) curve through the points: Catmull–Rom turned into cubic Béziers.
QPainterPath spline(const std::vector<QPointF> &pts, bool closed, double tension = 1.0) {
    QPainterPath p;
    const int n = int(pts.size());
    auto at = [&](int i) {
        if (closed) return pts[size_t((i % n + n) % n)];
        return pts[size_t(std::clamp(i, 0, n - 1))];
    };
    p.moveTo(pts[0]);
    const int segs = closed ? n : n - 1;
    for (int i = 0; i < segs; ++i) {
        const QPointF p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
        const QPointF c1 = p1 + (p2 - p0) * (tension / 6.0);
        const QPointF c2 = p2 - (p3 - p1) * (tension / 6.0);
        p.cubicTo(c1, c2, p2);
    }
    if (closed) p.closeSubpath();
    return p;
}

QColor grey(int v, int a = 255) {
    return QColor(v, v, v, a);
}

// Fills the sock's box with `shade`, faded by the alpha of `fade`, through the painter's clip.
void paintFaded(QPainter &p, const QGradient &shade, const QGradient &fade) {
    const QRect box(737, 240, 1176 - 737, 896 - 240);
    QImage layer(box.size(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        QPainter lp(&layer);
        lp.translate(-box.topLeft());
        lp.fillRect(box, shade);
        lp.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        lp.fillRect(box, fade);
    }
    p.drawImage(box.topLeft(), layer);
}

QPainterPath stroke(const QPainterPath &p, double w, Qt::PenCapStyle cap = Qt::RoundCap,
                    Qt::PenStyle style = Qt::SolidLine) {
    QPainterPathStroker st;
    st.setWidth(w);
    st.setCapStyle(cap);
    st.setJoinStyle(Qt::RoundJoin);
    if (style != Qt::SolidLine) st.setDashPattern(style);
    return st.createStroke(p);
}

// The outline of the whole sock, clockwise from the front of the cuff.
const std::vector<QPointF> kOutline = {
    {867, 262},   {902, 247},  {975, 240.5}, {1048, 244}, {1088, 258},   // rim
    {1097, 300},  {1110, 345}, {1138, 384},  {1164, 418}, {1175, 452},   // back of leg, heel
    {1171, 498},  {1152, 543}, {1121, 583},                              // under the heel
    {1077, 634},  {1032, 687}, {987, 737},   {937, 784},  {882, 829},    // sole
    {832, 866},   {797, 889},  {766, 894},   {746, 879},  {737.5, 848},  // toe
    {739.5, 806}, {753, 762},  {785, 713},   {825, 664},  {858, 613},    // top of the foot
    {880, 561},   {887, 505},  {881, 444},   {873, 380},  {867, 320},    // instep, front of the leg
};

}  // namespace

QImage drawSock(const Fonts &f) {
    QImage img(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setClipRect(QRectF(737, 240, 1176 - 737, 896 - 240));

    const QPainterPath body = spline(kOutline, true, 1.0);

    // 1. Body: light knit, lit from the upper left.
    {
        QLinearGradient g(820, 420, 1120, 760);
        g.setColorAt(0.0, grey(214));
        g.setColorAt(0.55, grey(168));
        g.setColorAt(1.0, grey(104));
        p.fillPath(body, g);
        QRadialGradient hl(QPointF(930, 560), 260);
        hl.setColorAt(0.0, grey(255, 70));
        hl.setColorAt(1.0, grey(255, 0));
        p.fillPath(body, hl);
    }
    p.save();
    p.setClipPath(body, Qt::IntersectClip);

    // Volume: the leg lit across like a cylinder, the foot from the top of the foot to the sole.
    // Each shading is drawn on its own layer and faded out where the other takes over.
    {
        QLinearGradient leg(862, 0, 1100, 0);
        leg.setColorAt(0.0, grey(60, 120));
        leg.setColorAt(0.10, grey(255, 0));
        leg.setColorAt(0.38, grey(255, 60));
        leg.setColorAt(0.70, grey(0, 0));
        leg.setColorAt(1.0, grey(0, 110));
        QLinearGradient legFade(0, 470, 0, 620);
        legFade.setColorAt(0.0, grey(0, 255));
        legFade.setColorAt(1.0, grey(0, 0));
        paintFaded(p, leg, legFade);
        QLinearGradient foot(QPointF(800, 640), QPointF(900, 740));
        foot.setColorAt(0.0, grey(255, 50));
        foot.setColorAt(0.45, grey(255, 0));
        foot.setColorAt(1.0, grey(0, 90));
        QLinearGradient footFade(0, 470, 0, 620);
        footFade.setColorAt(0.0, grey(0, 0));
        footFade.setColorAt(1.0, grey(0, 255));
        paintFaded(p, foot, footFade);
    }
    // Knit texture: fine courses across the leg and the foot.
    {
        for (int i = 0; i < 44; ++i) {
            QPainterPath l;
            const double y = 300 + i * 6.0;
            l.moveTo(850, y + 6);
            l.quadTo(980, y - 6, 1190, y + 10);
            p.fillPath(stroke(l, 0.9, Qt::FlatCap), grey(0, 22));
        }
        for (int i = 0; i < 70; ++i) {
            QPainterPath l;
            const double s = i * 6.0;  // along the foot, from the instep to the toe
            const QPointF a(905 - s * 0.62, 560 + s * 0.78 - 40);
            l.moveTo(a);
            l.lineTo(a + QPointF(230, 190));
            p.fillPath(stroke(l, 0.9, Qt::FlatCap), grey(0, 18));
        }
    }
    // Inner shade along the whole outline: the rim of the shape turns away from the light.
    for (int k = 0; k < 8; ++k) p.fillPath(stroke(body, 56 - k * 7.0), grey(0, 14));

    // 2. Sole: a dark rubber band along the sole edge, from under the heel to the toe.
    {
        const QPainterPath soleLine = spline({{1180, 470},
                                              {1160, 545},
                                              {1121, 590},
                                              {1077, 640},
                                              {1032, 693},
                                              {987, 743},
                                              {937, 790},
                                              {882, 835},
                                              {832, 872},
                                              {790, 898},
                                              {748, 890},
                                              {732, 850}},
                                             false);
        const QPainterPath band = stroke(soleLine, 46);
        QLinearGradient g(1000, 700, 1040, 745);
        g.setColorAt(0.0, grey(70));
        g.setColorAt(1.0, grey(30));
        p.fillPath(band, g);
        // Tread grooves across the band.
        for (int i = 0; i < 22; ++i) {
            const double t = i / 21.0;
            const QPointF a = soleLine.pointAtPercent(0.08 + t * 0.80);
            const double ang = soleLine.angleAtPercent(0.08 + t * 0.80) * M_PI / 180.0;
            const QPointF n(std::sin(ang), std::cos(ang));
            QPainterPath g2;
            g2.moveTo(a - n * 6);
            g2.lineTo(a - n * 20);
            p.fillPath(stroke(g2, 3.0), grey(18));
        }
        // The welt: a light seam where the sole meets the knit.
        QPainterPath welt = stroke(soleLine.translated(-1, -1), 1, Qt::FlatCap);
        (void)welt;
        const QPainterPath inner = spline({{1158, 470},
                                           {1140, 535},
                                           {1103, 578},
                                           {1060, 626},
                                           {1016, 678},
                                           {971, 726},
                                           {921, 771},
                                           {868, 815},
                                           {820, 851},
                                           {786, 871},
                                           {758, 866},
                                           {750, 840}},
                                          false);
        p.fillPath(stroke(inner, 3.0), grey(225));
        p.fillPath(stroke(inner.translated(2.5, 2.5), 1.6), grey(55));
    }

    // 3. Heel pad: a rounded padded patch behind the ankle.
    {
        QPainterPath pad = spline({{1106, 372},
                                   {1142, 392},
                                   {1166, 430},
                                   {1170, 478},
                                   {1152, 528},
                                   {1118, 560},
                                   {1098, 520},
                                   {1096, 450}},
                                  true);
        QRadialGradient g(QPointF(1128, 430), 110);
        g.setColorAt(0.0, grey(150));
        g.setColorAt(0.7, grey(92));
        g.setColorAt(1.0, grey(60));
        p.fillPath(pad, g);
        p.fillPath(stroke(pad, 2.0, Qt::RoundCap, Qt::DashLine), grey(205));
        QRadialGradient hl(QPointF(1118, 410), 40);
        hl.setColorAt(0.0, grey(255, 90));
        hl.setColorAt(1.0, grey(255, 0));
        p.fillPath(pad, hl);
    }

    // 4. Toe cap: a darker reinforced cap with a seam.
    {
        const QPainterPath cap = spline(
            {{730, 800}, {780, 778}, {830, 786}, {852, 820}, {846, 862}, {810, 905}, {740, 905}},
            true);
        QLinearGradient g(760, 770, 830, 880);
        g.setColorAt(0.0, grey(190));
        g.setColorAt(1.0, grey(118));
        p.fillPath(cap, g);
        const QPainterPath seam =
            spline({{734, 808}, {780, 786}, {830, 794}, {850, 826}, {845, 864}, {826, 886}}, false);
        p.fillPath(stroke(seam, 2.2), grey(80));
        p.fillPath(stroke(seam.translated(-4, 4), 1.4, Qt::FlatCap, Qt::DashLine), grey(235));
    }

    // 5. Padded front panel: a quilted panel on the top of the foot.
    {
        const QPainterPath panel = spline({{800, 700},
                                           {836, 650},
                                           {868, 596},
                                           {900, 575},
                                           {950, 590},
                                           {985, 640},
                                           {960, 700},
                                           {900, 740},
                                           {840, 745}},
                                          true);
        QLinearGradient g(830, 600, 950, 730);
        g.setColorAt(0.0, grey(236));
        g.setColorAt(1.0, grey(178));
        p.fillPath(panel, g);
        p.save();
        p.setClipPath(panel, Qt::IntersectClip);
        for (int i = -8; i <= 8; ++i) {
            QPainterPath l;
            l.moveTo(880 + i * 22, 540);
            l.lineTo(880 + i * 22 + 140, 800);
            p.fillPath(stroke(l, 1.6, Qt::FlatCap), grey(150));
        }
        p.restore();
        p.fillPath(stroke(panel, 2.4), grey(95));
    }

    // 6. Leg: knit ribs between the cuff and the strap.
    {
        for (int i = 0; i < 16; ++i) {
            QPainterPath l;
            const double x = 880 + i * 14.0;
            l.moveTo(x, 270);
            l.cubicTo(x + 2, 300, x + 4, 320, x + 6, 345);
            p.fillPath(stroke(l, 1.2), grey(120, 140));
        }
    }

    // 7. Cuff: a dark ribbed collar and the opening.
    {
        const QPainterPath collar = spline(
            {{860, 262}, {975, 236}, {1095, 258}, {1104, 300}, {975, 284}, {862, 304}}, true);
        QLinearGradient g(0, 240, 0, 305);
        g.setColorAt(0.0, grey(88));
        g.setColorAt(1.0, grey(48));
        p.fillPath(collar, g);
        for (int i = 0; i < 24; ++i) {
            QPainterPath l;
            const double x = 868 + i * 9.5;
            l.moveTo(x, 262 - 18 * std::sin((x - 860) / 240.0 * M_PI));
            l.lineTo(x + 1, 300 - 16 * std::sin((x - 860) / 240.0 * M_PI));
            p.fillPath(stroke(l, 1.0), grey(110));
        }
        QPainterPath opening;
        opening.addEllipse(QPointF(980, 254), 100, 12);
        QLinearGradient og(0, 242, 0, 266);
        og.setColorAt(0.0, grey(10));
        og.setColorAt(1.0, grey(45));
        p.fillPath(opening, og);
    }

    // 8. Cuff strap: a dark band across the ankle with the white logo (x 908–1006, y 348–391).
    {
        const QPainterPath strap = spline(
            {{866, 346}, {990, 330}, {1118, 356}, {1124, 404}, {990, 398}, {870, 414}}, true);
        QLinearGradient g(0, 330, 0, 414);
        g.setColorAt(0.0, grey(58));
        g.setColorAt(0.5, grey(34));
        g.setColorAt(1.0, grey(22));
        p.fillPath(strap, g);
        p.fillPath(stroke(strap, 1.5, Qt::RoundCap, Qt::DashLine), grey(130));
        const QPainterPath m = logoMark();
        p.fillPath(
            QTransform(98.0 / kMarkAspect * 1.0, 0, 0, 43.8, 0, 0).map(m).translated(908.1, 348.1),
            grey(255));
    }

    // 9. Instep plate: a white plate on the front of the ankle with black lettering.
    {
        QPainterPath plate;
        plate.addRoundedRect(QRectF(903, 443, 77, 77), 12, 12);
        p.fillPath(plate.translated(3, 4), grey(0, 90));
        QLinearGradient g(903, 443, 980, 520);
        g.setColorAt(0.0, grey(255));
        g.setColorAt(1.0, grey(226));
        p.fillPath(plate, g);
        const QPainterPath m = logoMark();
        const double mw = 53.0, mh = mw / kMarkAspect;
        p.fillPath(QTransform(mw / kMarkAspect, 0, 0, mh, 915.2, 455.2).map(m), grey(0));
        QPainterPath w = wordPath(f.logo, QStringLiteral("ORVEL"), WordStyle{12, 52.6, -1, 0.12});
        w = fitted(w, QRectF(915.2, 486.5, 52.6, 13.0));
        p.fillPath(w, grey(0));
        QPainterPath w2 = wordPath(f.logo, QStringLiteral("TAG"), WordStyle{6, 30, -1, 0.3});
        w2 = fitted(w2, QRectF(926.0, 501.8, 31.0, 6.0));
        p.fillPath(w2, grey(0));
    }

    // 10. Small black mark on the front panel (x 872–915, y 610–638).
    {
        const QPainterPath m = logoMark();
        p.fillPath(QTransform(43.0 / kMarkAspect, 0, 0, 27.6, 872.2, 610.2).map(m), grey(0));
    }

    // 11. Small black logo near the toe (x 775–802, y 737–770): a ring with the letter O's bar.
    {
        QPainterPath ring;
        ring.addEllipse(QRectF(775.2, 737.2, 26.6, 32.6));
        QPainterPath hole;
        hole.addEllipse(QRectF(781.0, 743.4, 15.0, 20.2));
        QPainterPath bar;
        bar.addRect(QRectF(786.5, 737.2, 4.0, 32.6));
        p.fillPath(ring.subtracted(hole).united(bar.intersected(ring)), grey(0));
    }

    p.restore();
    // 12. Outline.
    p.fillPath(stroke(body, 2.4), grey(40));
    p.end();
    return img;
}

}  // namespace art

#include <QTransform>

#include "tools/artwork/layers.h"
#include "tools/artwork/text.h"

namespace art {

namespace {

// A straight connector piece: an oriented rectangle along a..b, `w` wide, with square ends.
struct Seg {
    Vec a, b;
    double w;
    double sd(Vec p) const {
        const Vec ab = b - a;
        const double l = len(ab);
        const Vec d = ab * (1.0 / l);
        const Vec q0 = p - (a + b) * 0.5;
        const double qx = std::abs(q0.x * d.x + q0.y * d.y) - l * 0.5;
        const double qy = std::abs(-q0.x * d.y + q0.y * d.x) - w * 0.5;
        const double ox = std::max(qx, 0.0), oy = std::max(qy, 0.0);
        return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0);
    }
};

struct ZoneEval {
    Rect box;
    bool soft;
    std::vector<Seg> segs;
    Vec dot;
    double radius;
    Rgb colour;

    double boxCover(double x, double y) const {
        if (!soft) return inRect(x, y, box) ? 1.0 : 0.0;
        if (x < box.l || x >= box.r) return 0.0;
        const double top = std::clamp((y - (box.t - kSoftTop)) / (2 * kSoftTop), 0.0, 1.0);
        const double bot = std::clamp(((box.b + kSoftBottom) - y) / (2 * kSoftBottom), 0.0, 1.0);
        return std::min(top, bot);
    }
    Sample eval(double x, double y) const {
        double a = boxCover(x, y);
        for (const Seg &s : segs)
            if (a < 1.0 && s.sd({x, y}) < 0) a = 1.0;
        if (a < 1.0) a = std::max(a, softCover(sdCircle(x, y, dot, radius), kDotSoftness));
        return {a, colour};
    }
    double margin(double x, double y) const {
        double m = std::abs(sdRect(x, y, box)) - (soft ? kSoftBottom : 0.0);
        for (const Seg &s : segs) m = std::min(m, std::abs(s.sd({x, y})));
        m = std::min(m, std::abs(sdCircle(x, y, dot, radius)) - kDotSoftness * 0.5);
        return m;
    }
};

ZoneEval makeEval(const Zone &z, const Rgb &colour, bool grey) {
    ZoneEval e{z.box, z.softRows, {}, z.dot, grey ? kGreyDotRadius : z.dotRadius, colour};
    const size_t n = z.path.size() - 1;
    for (size_t i = 0; i < n; ++i) {
        const double w = grey ? kGreyLineWidth : z.widths[i];
        Vec a = z.path[i], b = z.path[i + 1];
        const Vec d = (b - a) * (1.0 / len(b - a));
        // Square corners: each piece reaches half the neighbouring width past a bend.
        if (i > 0) a = a - d * ((grey ? kGreyLineWidth : z.widths[i - 1]) * 0.5);
        if (i + 1 < n) b = b + d * ((grey ? kGreyLineWidth : z.widths[i + 1]) * 0.5);
        e.segs.push_back({a, b, w});
    }
    return e;
}

void paintZoneShapes(Canvas &c, const Zone &z, const Rgb &colour, bool grey) {
    const ZoneEval e = makeEval(z, colour, grey);
    double l = z.box.l, t = z.box.t, r = z.box.r, b = z.box.b;
    for (const Vec &p : z.path) {
        l = std::min(l, p.x - 3);
        r = std::max(r, p.x + 3);
        t = std::min(t, p.y - 3);
        b = std::max(b, p.y + 3);
    }
    l = std::min(l, z.dot.x - z.dotRadius - 2);
    r = std::max(r, z.dot.x + z.dotRadius + 2);
    t = std::min(t, z.dot.y - z.dotRadius - 2);
    b = std::max(b, z.dot.y + z.dotRadius + 2);
    paintSampled(c, int(std::floor(l)) - 1, int(std::floor(t)) - 1, int(std::ceil(r)) + 1,
                 int(std::ceil(b)) + 1, e);
}

// Cap height and width of the zone words; their boxes are about 0.2 px narrower than the pixel
// ranges of the table so that the outermost pixels are well covered.
constexpr double kWordCap = 61.8;
constexpr double kPassWidth = 243.8;
constexpr double kFailWidth = 203.8;
constexpr double kPassOvershoot = 1.5;

QPainterPath placeInPixels(const QPainterPath &p, const PixBox &px) {
    const QRectF b = p.boundingRect();
    const double x = px.x0 + ((px.x1 - px.x0 + 1) - b.width()) * 0.5;
    const double y = px.y0 + ((px.y1 - px.y0 + 1) - b.height()) * 0.5;
    return placed(p, x, y);
}

}  // namespace

QPainterPath zoneWord(const Fonts &f, bool pass, double scale) {
    WordStyle s;
    s.capHeight = kWordCap * scale;
    s.width = (pass ? kPassWidth : kFailWidth) * scale;
    s.overshoot = kPassOvershoot * scale;
    s.tracking = 0.02;
    return wordPath(f.word, pass ? QStringLiteral("PASS") : QStringLiteral("FAIL"), s);
}

Canvas drawZoneLayer(const Zone &z, bool pass, const Fonts &f) {
    Canvas c(kWidth, kHeight);
    paintZoneShapes(c, z, pass ? colour::passYellow : colour::failRed, false);
    const QPainterPath word = placeInPixels(zoneWord(f, pass, 1.0), pass ? z.pass : z.fail);
    paintMask(c, rasterise(word), colour::black);
    return c;
}

void drawGreyZone(Canvas &bg, const Zone &z, const Fonts &f) {
    paintZoneShapes(bg, z, colour::boxGrey, true);
    // Caption: bold condensed italic capitals fitted to the tabled box.
    WordStyle s;
    s.capHeight = 31;
    s.width = 100;
    QPainterPath cap = wordPath(f.caption, QString::fromStdString(z.caption), s);
    const PixBox &p = z.captionBox;
    cap = fitted(
        cap, QRectF(p.x0 + 0.15, p.y0 + 0.15, (p.x1 - p.x0 + 1) - 0.3, (p.y1 - p.y0 + 1) - 0.3));
    paintMask(bg, rasterise(cap), colour::white);
}

}  // namespace art

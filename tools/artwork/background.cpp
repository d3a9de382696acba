/*
 * Paints the background picture from back to front: colour field, shadow, sock, gold rule, grey
 * zones, banner. Later steps draw over earlier ones, so their order decides what stays visible.
 * One interpolator turns short tables into the field's edge fades and the rule's thickness and
 * colours. The rule and the banner band are small evaluators, handed to a sampling painter.
 */
#include <QImage>

#include "tools/artwork/layers.h"
#include "tools/artwork/text.h"

namespace art {

namespace {

// Monotone cubic (Fritsch–Carlson) interpolation through (x[i], y[i]), x increasing.
double pchip(const std::vector<double> &xs, const std::vector<double> &ys, double x) {
    // The xs must increase strictly, as the slopes divide by their gaps. Outside the table the end
    // values hold.
    const size_t n = xs.size();
    if (x <= xs.front()) return ys.front();
    if (x >= xs.back()) return ys.back();
    std::vector<double> d(n - 1), m(n);
    for (size_t i = 0; i + 1 < n; ++i) d[i] = (ys[i + 1] - ys[i]) / (xs[i + 1] - xs[i]);
    m[0] = d[0];
    m[n - 1] = d[n - 2];
    for (size_t i = 1; i + 1 < n; ++i) {
        // A flat tangent at a peak or dip stops the curve overshooting: the rule's red peaks at
        // 247 for x = 562 and goes no higher there. It also keeps zero slopes out of the division
        // below.
        if (d[i - 1] * d[i] <= 0) {
            m[i] = 0;
        } else {
            const double h0 = xs[i] - xs[i - 1], h1 = xs[i + 1] - xs[i];
            const double w1 = 2 * h1 + h0, w2 = h1 + 2 * h0;
            // A weighted harmonic mean leans towards the gentler slope: with equal gaps, slopes 1
            // and 3 give 1.5, not 2.
            m[i] = (w1 + w2) / (w1 / d[i - 1] + w2 / d[i]);
        }
    }
    // The search ends inside the table, since the early returns leave x below the last entry.
    size_t k = 0;
    while (x > xs[k + 1]) ++k;
    const double h = xs[k + 1] - xs[k], t = (x - xs[k]) / h;
    const double t2 = t * t, t3 = t2 * t;
    return (2 * t3 - 3 * t2 + 1) * ys[k] + (t3 - 2 * t2 + t) * h * m[k] +
           (-2 * t3 + 3 * t2) * ys[k + 1] + (t3 - t2) * h * m[k + 1];
}

// One edge ramp: the tabled values up to distance 640, then 1 up to the last non-zero distance.
int rampValue(const std::vector<double> &values, int lastNonZero, int d) {
    static const std::vector<double> dist = {0, 16, 64, 128, 256, 384, 512, 640};
    if (d > lastNonZero) return 0;
    if (d >= 640) return 1;
    return int(std::lround(pchip(dist, values, d)));
}

}  // namespace

// Colour of the field's column x where nothing else is drawn.
Rgb fieldColour(int x) {
    // Red fades from the left edge, blue from the right. Column 0 is (255, 0, 0), column 16 has
    // red 231, and columns 673 to 1223 lie beyond both ramps and are black.
    static const std::vector<double> red = {255, 231, 177, 122, 52, 19, 5, 1};
    static const std::vector<double> blue = {255, 233, 181, 126, 56, 21, 6, 1};
    const int r = rampValue(red, 672, x);
    const int b = rampValue(blue, 695, kWidth - 1 - x);
    return rgb(r, 0, b);
}

namespace {

void paintField(Canvas &c) {
    for (int x = 0; x < kWidth; ++x) {
        const Rgb col = fieldColour(x);
        for (int y = 0; y < kHeight; ++y) c.at(x, y) = {col.r, col.g, col.b, 1.0};
    }
}

// The soft shadow ellipse under the sock: a plateau of shadow grey fading to nothing at the rim.
void paintShadow(Canvas &c) {
    const double cx = 988.0, cy = 866.0, ax = 360.0, ay = 109.0, plateau = 0.42;
    for (int y = int(cy - ay) - 1; y <= int(cy + ay) + 1; ++y) {
        for (int x = int(cx - ax) - 1; x <= int(cx + ax) + 1; ++x) {
            const double dx = (x + 0.5 - cx) / ax, dy = (y + 0.5 - cy) / ay;
            const double rho = std::sqrt(dx * dx + dy * dy);
            if (rho >= 1.0) continue;
            double s = 1.0;
            if (rho > plateau) {
                // Eases s from 1 at the plateau to 0 at the rim: rho = 0.71 gives t = 0.5 and s =
                // 0.5.
                const double t = (rho - plateau) / (1.0 - plateau);
                s = 1.0 - t * t * (3.0 - 2.0 * t);
            }
            Px &p = c.at(x, y);
            const Rgb under{p.r, p.g, p.b};
            const Rgb m = mix(under, colour::shadowGrey, s);
            p = {m.r, m.g, m.b, 1.0};
        }
    }
}

// The gold rule: a tapered horizontal stroke with a metallic gold ramp along x.
struct RuleEval {
    static constexpr double x0 = 136.0, x1 = 1784.0, cy = 994.3;
    std::vector<double> ts{0, 360, 660, 824}, th{6.4, 5.3, 2.9, 1.0};
    std::vector<double> gx{136, 286, 562, 736, 941, 1086, 1350, 1536, 1784};
    std::vector<double> gr{165, 208, 247, 227, 164, 212, 247, 224, 165};
    std::vector<double> gg{114, 174, 246, 199, 113, 179, 246, 196, 114};
    std::vector<double> gb{36, 96, 210, 122, 35, 102, 210, 119, 36};

    // Measured from the middle, x = 960, so one table serves both halves: 6.4 thick there, 1.0 at
    // the ends.
    double thickness(double x) const { return pchip(ts, th, std::abs(x - (x0 + x1) * 0.5)); }
    double sd(double x, double y) const {
        // Negative only inside the stroke; at x = 960 that means y between 991.1 and 997.5.
        return std::max({std::abs(y - cy) - thickness(x) * 0.5, x0 - x, x - x1});
    }
    Sample eval(double x, double y) const {
        if (sd(x, y) >= 0) return {0, {}};
        return {1.0, {pchip(gx, gr, x), pchip(gx, gg, x), pchip(gx, gb, x)}};
    }
    // The vertical gap to a sloping edge slightly exceeds the true distance, so a little is taken
    // off.
    double margin(double x, double y) const { return std::abs(sd(x, y)) - 0.1; }
};

struct BannerEval {
    // Reaches past the picture's left, top and right edges, so only the lower edge can cut through
    // a pixel.
    Rect band{-2.0, -2.0, kWidth + 2.0, 167.77};
    Sample eval(double x, double y) const {
        return {inRect(x, y, band) ? 1.0 : 0.0, colour::bannerGrey};
    }
    double margin(double x, double y) const { return std::abs(sdRect(x, y, band)); }
};

}  // namespace

Canvas drawBackground(const Fonts &f) {
    Canvas c(kWidth, kHeight);
    // Must come first, as it overwrites every pixel; the shadow then mixes with the colours it
    // finds.
    paintField(c);
    paintShadow(c);
    paintImage(c, drawSock(f), 0, 0);
    paintSampled(c, 130, 985, 1790, 1003, RuleEval{}, 16);
    for (const Zone &z : zones()) drawGreyZone(c, z, f);
    paintSampled(c, 0, 0, kWidth - 1, 169, BannerEval{}, 100);  // row 167: exactly 77 %
    paintImage(c, drawBannerContents(f), 0, 0);
    return c;
}

}  // namespace art

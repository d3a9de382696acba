#include "tools/artwork/layers.h"
#include "tools/artwork/text.h"

namespace art {

namespace {

constexpr double kAxis = 980.5;

struct WarningEval {
    RoundedTriangle red{{kAxis, 124.5}, {608.0, 769.7}, {1353.0, 769.7}, 76.0};
    RoundedTriangle outer{{kAxis, 202.4}, {678.5, 725.4}, {1282.5, 725.4}, 40.0};
    RoundedTriangle inner{{kAxis, 249.4}, {719.2, 702.0}, {1241.8, 702.0}, 16.0};
    // The banner: 633.5 × 188.3 px, centred on the axis.
    Rect banner{kAxis - 633.5 / 2, 791.9, kAxis + 633.5 / 2, 980.2};
    Vec barTop{kAxis, 390.5}, barBottom{kAxis, 562.5};
    Vec disc{kAxis, 641.0};

    // Every shape is evaluated on the left half (x folded about the axis): exact mirror symmetry.
    static Vec fold(double x, double y) { return {kAxis - std::abs(x - kAxis), y}; }

    Sample eval(double x, double y) const {
        const Vec p = fold(x, y);
        const double a = std::max(softCover(red.sd(p), 0), softCover(sdRect(p.x, p.y, banner), 0));
        if (a <= 0) return {0, colour::warningRed};
        const double band = std::min(softCover(outer.sd(p), 0), 1.0 - softCover(inner.sd(p), 0));
        const double mark =
            std::max(softCover(sdUnevenCapsule(p, barTop, 39.0, barBottom, 21.0), 0),
                     softCover(sdCircle(p.x, p.y, disc, 39.5), 0));
        return {a, mix(colour::warningRed, colour::white, std::max(band, mark))};
    }
    double margin(double x, double y) const {
        const Vec p = fold(x, y);
        double m = std::abs(red.sd(p));
        m = std::min(m, std::abs(sdRect(p.x, p.y, banner)));
        m = std::min(m, std::abs(outer.sd(p)));
        m = std::min(m, std::abs(inner.sd(p)));
        m = std::min(m, std::abs(sdUnevenCapsule(p, barTop, 39.0, barBottom, 21.0)));
        m = std::min(m, std::abs(sdCircle(p.x, p.y, disc, 39.5)));
        return m;
    }
};

}  // namespace

Canvas drawFailError(const Fonts &f) {
    Canvas c(kWidth, kHeight);
    // 40 × 40 samples: exact for every straight edge here (all at multiples of 1/40 px).
    paintSampled(c, 660, 196, 1301, 984, WarningEval{}, 40);
    // "FAIL" in white, the zone words' letter style at twice the size: box x 799–1206, y 824–947.
    const QPainterPath word = zoneWord(f, false, 2.0);
    const QRectF b = word.boundingRect();
    const QPainterPath w =
        placed(word, 799 + (408 - b.width()) * 0.5, 824 + (124 - b.height()) * 0.5);
    paintMask(c, rasterise(w), colour::white);
    return c;
}

}  // namespace art

/*
 * Converts premultiplied canvas pixels to straight bytes and computes signed distances for
 * triangles and tapered capsules. Distances are negative inside. The rounded triangle prepares
 * shrunken corners once, so each later query is a plain triangle distance minus the radius.
 */
#include "tools/artwork/raster.h"

namespace art {

std::vector<uint8_t> Canvas::toRgba8() const {
    std::vector<uint8_t> out(size_t(w_) * h_ * 4);
    for (size_t i = 0; i < px_.size(); ++i) {
        const Px &p = px_[i];
        const long a8 = std::lround(std::clamp(p.a, 0.0, 1.0) * 255.0);
        uint8_t *o = &out[i * 4];
        // Alpha below about 0.002 rounds to zero; writing clear black here also keeps the division
        // below away from zero alpha.
        if (a8 == 0) {
            o[0] = o[1] = o[2] = o[3] = 0;
            continue;
        }
        // Undoes premultiplication: red 100 at alpha 0.5 gives 200.
        auto ch = [&](double v) { return uint8_t(std::clamp<long>(std::lround(v / p.a), 0, 255)); };
        o[0] = ch(p.r);
        o[1] = ch(p.g);
        o[2] = ch(p.b);
        o[3] = uint8_t(a8);
    }
    return out;
}

double sdTriangle(Vec p, Vec p0, Vec p1, Vec p2) {
    const Vec e0 = p1 - p0, e1 = p2 - p1, e2 = p0 - p2;
    const Vec v0 = p - p0, v1 = p - p1, v2 = p - p2;
    // Clamping keeps the nearest point on the edge segment; corners must differ, or this divides
    // by zero.
    const Vec pq0 = v0 - e0 * std::clamp(dot(v0, e0) / dot(e0, e0), 0.0, 1.0);
    const Vec pq1 = v1 - e1 * std::clamp(dot(v1, e1) / dot(e1, e1), 0.0, 1.0);
    const Vec pq2 = v2 - e2 * std::clamp(dot(v2, e2) / dot(e2, e2), 0.0, 1.0);
    // Cancels the winding direction, so sg ends up positive only when the point is inside all
    // three edges.
    const double s = (e0.x * e2.y - e0.y * e2.x) >= 0 ? 1.0 : -1.0;
    double dd = dot(pq0, pq0), sg = s * (v0.x * e0.y - v0.y * e0.x);
    dd = std::min(dd, dot(pq1, pq1));
    sg = std::min(sg, s * (v1.x * e1.y - v1.y * e1.x));
    dd = std::min(dd, dot(pq2, pq2));
    sg = std::min(sg, s * (v2.x * e2.y - v2.y * e2.x));
    return -std::sqrt(dd) * (sg > 0 ? 1.0 : (sg < 0 ? -1.0 : 0.0));
}

RoundedTriangle::RoundedTriangle(Vec a_, Vec b_, Vec c_, double r_) : a(a_), b(b_), c(c_), r(r_) {
    const double la = len(b - c), lb = len(c - a), lc = len(a - b);
    const double per = la + lb + lc;
    const Vec in =
        Vec{(a.x * la + b.x * lb + c.x * lc) / per, (a.y * la + b.y * lb + c.y * lc) / per};
    const double s = per * 0.5;
    const double area = std::sqrt(s * (s - la) * (s - lb) * (s - lc));
    const double rho = area / s;  // inradius
    // Scaling about the incentre moves each side inward by r. A 3-4-5 triangle has inradius 1, so
    // r = 0.25 gives k = 0.75. Keep r below the inradius, or the inner triangle collapses or
    // flips.
    const double k = (rho - r) / rho;
    ia = in + (a - in) * k;
    ib = in + (b - in) * k;
    ic = in + (c - in) * k;
}

double sdUnevenCapsule(Vec p, Vec c1, double r1, Vec c2, double r2) {
    // Local frame: c1 at the origin, c2 on the +y axis at distance h.
    const Vec axis = c2 - c1;
    const double h = len(axis);
    const Vec uy = axis * (1.0 / h);
    const Vec ux{uy.y, -uy.x};
    const Vec d = p - c1;
    // The shape is symmetric about its axis, so one half suffices.
    Vec q{std::abs(dot(d, ux)), dot(d, uy)};
    // Needs distinct centres and a radius difference no larger than h. With radii 5 and 2 and h =
    // 5, b = 0.6 and a = 0.8.
    const double b = (r1 - r2) / h;
    const double a = std::sqrt(1.0 - b * b);
    // Position along the slanted side: below 0 the first circle is nearest, beyond a * h the
    // second, otherwise the straight side.
    const double k = dot(q, Vec{-b, a});
    if (k < 0.0) return len(q) - r1;
    if (k > a * h) return len(q - Vec{0.0, h}) - r2;
    return dot(q, Vec{a, b}) - r1;
}

}  // namespace art

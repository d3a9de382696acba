// Floating-point canvases, signed-distance shapes and supersampled coverage for the artwork
// generator. Everything here is plain C++ so that the geometry of the pictures is computed exactly
// (box edges, connector widths, dot radii) instead of being left to a rasteriser's rounding.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace art {

struct Rgb {
    double r = 0, g = 0, b = 0;  // 0..255
};

constexpr Rgb rgb(int r, int g, int b) {
    return Rgb{double(r), double(g), double(b)};
}

inline Rgb mix(const Rgb &a, const Rgb &b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// One RGBA pixel, premultiplied, channels 0..255 (alpha 0..1 as a fraction in `a`).
struct Px {
    double r = 0, g = 0, b = 0, a = 0;
};

// A picture with premultiplied floating-point pixels.
class Canvas {
  public:
    Canvas(int w, int h) : w_(w), h_(h), px_(size_t(w) * h) {}
    int width() const { return w_; }
    int height() const { return h_; }
    Px &at(int x, int y) { return px_[size_t(y) * w_ + x]; }
    const Px &at(int x, int y) const { return px_[size_t(y) * w_ + x]; }

    // Source-over of a colour with coverage `a` (0..1).
    void blend(int x, int y, const Rgb &c, double a) {
        if (a <= 0) return;
        Px &d = at(x, y);
        const double k = 1.0 - a;
        d.r = c.r * a + d.r * k;
        d.g = c.g * a + d.g * k;
        d.b = c.b * a + d.b * k;
        d.a = a + d.a * k;
    }
    // Source-over of a premultiplied pixel.
    void over(int x, int y, const Px &s) {
        if (s.a <= 0) return;
        Px &d = at(x, y);
        const double k = 1.0 - s.a;
        d.r = s.r + d.r * k;
        d.g = s.g + d.g * k;
        d.b = s.b + d.b * k;
        d.a = s.a + d.a * k;
    }

    // Straight (non-premultiplied) 8-bit RGBA, rows top to bottom.
    std::vector<uint8_t> toRgba8() const;

  private:
    int w_, h_;
    std::vector<Px> px_;
};

// A coverage value (0..1) at a point together with the straight colour there.
struct Sample {
    double a = 0;
    Rgb c;
};

// Paints an evaluator over the pixel rectangle [x0, x1] × [y0, y1] (inclusive) with source-over.
// The evaluator gives `Sample eval(double x, double y)` and `double margin(double x, double y)`,
// a lower bound of the distance from the point to the nearest edge (soft edges included). Pixels
// whose centre lies more than 0.75 px from every edge take one sample; the others take n × n.
template <class Eval>
void paintSampled(Canvas &c, int x0, int y0, int x1, int y1, const Eval &e, int n = 50) {
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, c.width() - 1);
    y1 = std::min(y1, c.height() - 1);
    const double inv = 1.0 / n;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            Px acc;
            if (e.margin(x + 0.5, y + 0.5) > 0.75) {
                const Sample s = e.eval(x + 0.5, y + 0.5);
                acc = {s.c.r * s.a, s.c.g * s.a, s.c.b * s.a, s.a};
            } else {
                for (int j = 0; j < n; ++j) {
                    const double sy = y + (j + 0.5) * inv;
                    for (int i = 0; i < n; ++i) {
                        const Sample s = e.eval(x + (i + 0.5) * inv, sy);
                        acc.r += s.c.r * s.a;
                        acc.g += s.c.g * s.a;
                        acc.b += s.c.b * s.a;
                        acc.a += s.a;
                    }
                }
                const double k = inv * inv;
                acc.r *= k;
                acc.g *= k;
                acc.b *= k;
                acc.a *= k;
            }
            c.over(x, y, acc);
        }
    }
}

// ---- Signed distances (negative inside) -------------------------------------------------------

struct Vec {
    double x = 0, y = 0;
};
inline Vec operator-(Vec a, Vec b) {
    return {a.x - b.x, a.y - b.y};
}
inline Vec operator+(Vec a, Vec b) {
    return {a.x + b.x, a.y + b.y};
}
inline Vec operator*(Vec a, double k) {
    return {a.x * k, a.y * k};
}
inline double dot(Vec a, Vec b) {
    return a.x * b.x + a.y * b.y;
}
inline double len(Vec a) {
    return std::sqrt(dot(a, a));
}

// Axis-aligned rectangle [l, r] × [t, b].
struct Rect {
    double l, t, r, b;
};

inline double sdRect(double x, double y, const Rect &q) {
    const double cx = (q.l + q.r) * 0.5, cy = (q.t + q.b) * 0.5;
    const double hx = (q.r - q.l) * 0.5, hy = (q.b - q.t) * 0.5;
    const double dx = std::abs(x - cx) - hx, dy = std::abs(y - cy) - hy;
    const double ox = std::max(dx, 0.0), oy = std::max(dy, 0.0);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(dx, dy), 0.0);
}

inline bool inRect(double x, double y, const Rect &q) {
    return x >= q.l && x < q.r && y >= q.t && y < q.b;
}

inline double sdCircle(double x, double y, Vec c, double r) {
    return len(Vec{x, y} - c) - r;
}

// Exact signed distance to a triangle (any orientation).
double sdTriangle(Vec p, Vec a, Vec b, Vec c);

// A triangle with its corners rounded to radius r: the triangle shrunk by r, grown by a disc of r.
struct RoundedTriangle {
    Vec a, b, c;     // the sharp corners of the full triangle
    double r;        // corner radius
    Vec ia, ib, ic;  // corners of the triangle shrunk by r
    RoundedTriangle(Vec a, Vec b, Vec c, double r);
    double sd(Vec p) const { return sdTriangle(p, ia, ib, ic) - r; }
};

// A round-ended bar between two circles of different radii (tangent sides).
double sdUnevenCapsule(Vec p, Vec c1, double r1, Vec c2, double r2);

// Soft coverage of a signed distance: 1 inside, 0 outside, a linear ramp of width w at the edge.
inline double softCover(double sd, double w) {
    if (w <= 0) return sd < 0 ? 1.0 : 0.0;
    return std::clamp(0.5 - sd / w, 0.0, 1.0);
}

}  // namespace art

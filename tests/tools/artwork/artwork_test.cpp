// The committed display pictures and application icon against the numbers they must hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "tests/tools/artwork/pngread.h"

using artest::Image;

namespace {

const std::string kAssets = TAVIK_ASSETS_DIR;

const std::vector<std::string> kLayers = {"backgroundImage", "InsideF",  "InsideS", "FrontF",
                                          "FrontS",          "HeelF",    "HeelS",   "SoleF",
                                          "SoleS",           "FailError"};

const Image &picture(const std::string &name) {
    // Each picture is decoded on first use and kept until the program ends, about 8 MB apiece at
    // four bytes a pixel. A std::map never moves its elements, so references handed out earlier
    // stay valid when later pictures are added; tests rely on this when they hold two or four at
    // once.
    static std::map<std::string, Image> cache;
    auto it = cache.find(name);
    if (it == cache.end())
        it =
            cache.emplace(name, artest::decodePng(artest::readBytes(kAssets + "/" + name + ".png")))
                .first;
    return it->second;
}

struct Rgb {
    int r, g, b;
};
// Some checks repeat these numbers as literals: 179 in the grey blends, 26 in the banner's lower
// edge, 229 and 18 in the warning's red-to-white line. A changed colour has to be changed there
// too.
constexpr Rgb kBoxGrey{179, 179, 179};
constexpr Rgb kPassYellow{252, 238, 33};
constexpr Rgb kFailRed{255, 0, 0};
constexpr Rgb kWarningRed{229, 0, 18};
constexpr Rgb kBannerGrey{26, 26, 26};
constexpr Rgb kIconRed{213, 37, 30};

// Inclusive pixel ranges.
struct Box {
    // Both ends belong to the box, so a width is x1 - x0 + 1. Searches start from an inverted box
    // such as {9999, -1, 9999, -1}; if nothing is found it stays inverted and the edge comparisons
    // fail.
    int x0, x1, y0, y1;
    bool contains(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
    Box grown(int d) const { return {x0 - d, x1 + d, y0 - d, y1 + d}; }
};

// One display zone. Edges and centres are in continuous coordinates, where pixel i spans i to i +
// 1; boxes hold whole pixels. For Inside, l = 208.44 leaves pixel 208 covered by 0.56, so full
// starts at 209, and r = 569.28 covers pixel 569 by 0.28, so full ends at 568.
struct Zone {
    std::string name;
    double l, t, r, b;  // fractional box edges
    // True where the top and bottom edges are spread over two rows each. A top edge at 735.96
    // would otherwise let full start at row 736; spread out, it starts at 737.
    bool softRows;
    Box full;    // fully covered pixels
    Box region;  // opaque region of the layers
    double dotX, dotY, dotR;
    Box pass, fail;  // word boxes
    Box caption;
    std::vector<Box> connector;  // pixels that a connector may touch (outside box and dot)
};

const std::vector<Zone> &zones() {
    static const std::vector<Zone> z = {
        {"Inside",
         208.44,
         332.28,
         569.28,
         465.24,
         false,
         {209, 568, 333, 464},
         {208, 967, 332, 729},
         956.0,
         717.5,
         11.5,
         {264, 507, 364, 429},
         {290, 493, 366, 427},
         {340, 449, 282, 313},
         {{569, 753, 396, 401}, {749, 754, 396, 720}, {749, 946, 715, 720}}},
        {"Front",
         208.44,
         735.96,
         569.28,
         868.92,
         true,
         {209, 568, 737, 867},
         {208, 789, 735, 869},
         777.2,
         826.0,
         12.0,
         {264, 507, 768, 833},
         {290, 493, 769, 831},
         {330, 440, 696, 727},
         {{569, 767, 823, 828}}},
        {"Heel",
         1363.32,
         332.28,
         1724.16,
         465.24,
         false,
         {1364, 1723, 333, 464},
         {1140, 1724, 332, 465},
         1152.1,
         437.5,
         11.5,
         {1423, 1667, 361, 426},
         {1445, 1648, 363, 424},
         {1494, 1573, 282, 312},
         {{1162, 1364, 434, 441}}},
        {"Sole",
         1363.32,
         735.96,
         1724.16,
         868.92,
         true,
         {1364, 1723, 737, 867},
         {1010, 1724, 648, 869},
         1022.1,
         660.0,
         11.5,
         {1423, 1667, 764, 829},
         {1445, 1648, 766, 827},
         {1492, 1574, 686, 718},
         {{1210, 1364, 799, 806}, {1210, 1217, 656, 806}, {1032, 1217, 656, 664}}},
    };
    return z;
}

Box opaqueRegion(const Image &im) {
    // Counts a pixel as soon as its alpha is above zero, so the faint rim belongs to the region. A
    // fully transparent image returns {w, -1, h, -1}.
    Box b{im.w, -1, im.h, -1};
    for (int y = 0; y < im.h; ++y)
        for (int x = 0; x < im.w; ++x)
            if (im.a(x, y) > 0) {
                b.x0 = std::min(b.x0, x);
                b.x1 = std::max(b.x1, x);
                b.y0 = std::min(b.y0, y);
                b.y1 = std::max(b.y1, y);
            }
    return b;
}

::testing::AssertionResult colourIs(const Image &im, int x, int y, Rgb c, int alpha = 255,
                                    int tol = 0) {
    const uint8_t *p = im.at(x, y);
    // The tolerance covers alpha as well. A negative alpha switches that comparison off, for
    // callers that want the colour of a partly covered pixel.
    if (std::abs(p[0] - c.r) <= tol && std::abs(p[1] - c.g) <= tol && std::abs(p[2] - c.b) <= tol &&
        (alpha < 0 || std::abs(p[3] - alpha) <= tol))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "pixel (" << x << ", " << y << ") is " << int(p[0]) << "," << int(p[1]) << ","
           << int(p[2]) << " alpha " << int(p[3]) << "; expected " << c.r << "," << c.g << ","
           << c.b << " alpha " << alpha << " (tolerance " << tol << ")";
}

// Rounds to the nearest alpha step: 0.56 of a pixel is 142.8 and becomes 143.
int coverage255(double frac) {
    return int(std::lround(frac * 255.0));
}

// ---- Format --------------------------------------------------------------------------------

void expectPngFormat(const std::string &path, int w, int h) {
    SCOPED_TRACE(path);
    const auto chunks = artest::pngChunks(artest::readBytes(path));
    // ASSERT_ leaves this helper only, so the caller goes on with its next check; the macro also
    // requires the void return type. Three is the minimum: IHDR, one IDAT, IEND.
    ASSERT_GE(chunks.size(), 3u);
    EXPECT_EQ(chunks.front().type, "IHDR");
    EXPECT_EQ(chunks.back().type, "IEND");
    // Everything between the first and last chunk has to be image data, so a text or gamma chunk
    // added by an editor fails. Writing i + 1 < size() keeps clear of unsigned wrap-around.
    for (size_t i = 1; i + 1 < chunks.size(); ++i)
        EXPECT_EQ(chunks[i].type, "IDAT") << "chunk " << i;
    const auto &d = chunks.front().data;
    ASSERT_EQ(d.size(), 13u);
    // PNG stores numbers with the high byte first: 1920 arrives as 0, 0, 7, 128. The top byte is
    // made unsigned before its shift, since a byte of 128 or more shifted by 24 would not fit an
    // int.
    const uint32_t width = uint32_t(d[0]) << 24 | d[1] << 16 | d[2] << 8 | d[3];
    const uint32_t height = uint32_t(d[4]) << 24 | d[5] << 16 | d[6] << 8 | d[7];
    EXPECT_EQ(width, uint32_t(w));
    EXPECT_EQ(height, uint32_t(h));
    EXPECT_EQ(d[8], 8) << "bit depth";
    EXPECT_EQ(d[9], 6) << "colour type RGBA";
    EXPECT_EQ(d[10], 0) << "compression";
    EXPECT_EQ(d[11], 0) << "filter method";
    EXPECT_EQ(d[12], 0) << "no interlace";
}

TEST(ArtworkFormat, TenPicturesAre1920x1080Rgba8WithOnlyIhdrIdatIend) {
    for (const std::string &n : kLayers) {
        expectPngFormat(kAssets + "/" + n + ".png", 1920, 1080);
        const Image &im = picture(n);
        EXPECT_EQ(im.w, 1920);
        EXPECT_EQ(im.h, 1080);
    }
}

TEST(ArtworkFormat, BackgroundIsOpaqueOnEveryPixel) {
    const Image &bg = picture("backgroundImage");
    int transparent = 0;
    for (int y = 0; y < bg.h; ++y)
        for (int x = 0; x < bg.w; ++x) transparent += bg.a(x, y) != 255;
    EXPECT_EQ(transparent, 0);
}

TEST(ArtworkFormat, OverlaysHaveTheTabledOpaqueRegions) {
    for (const Zone &z : zones()) {
        for (const char *suffix : {"F", "S"}) {
            SCOPED_TRACE(z.name + suffix);
            const Box b = opaqueRegion(picture(z.name + suffix));
            EXPECT_EQ(b.x0, z.region.x0);
            EXPECT_EQ(b.x1, z.region.x1);
            EXPECT_EQ(b.y0, z.region.y0);
            EXPECT_EQ(b.y1, z.region.y1);
        }
    }
    const Box w = opaqueRegion(picture("FailError"));
    EXPECT_EQ(w.x0, 663);
    EXPECT_EQ(w.x1, 1297);
    EXPECT_EQ(w.y0, 200);
    EXPECT_EQ(w.y1, 980);
}

// ---- Zone layers -----------------------------------------------------------------------------

TEST(ArtworkZoneLayers, PassAndFailLayersHaveIdenticalAlphaOnEveryPixel) {
    // Equal alpha means either layer can replace the other without uncovering a pixel. Tests that
    // look at shape alone may therefore use just one of the two, as the overlap test does.
    for (const Zone &z : zones()) {
        const Image &f = picture(z.name + "F");
        const Image &s = picture(z.name + "S");
        int differing = 0;
        for (int y = 0; y < f.h; ++y)
            for (int x = 0; x < f.w; ++x) differing += f.a(x, y) != s.a(x, y);
        EXPECT_EQ(differing, 0) << z.name;
    }
}

TEST(ArtworkZoneLayers, TheFourZonesNeverOverlap) {
    std::vector<const Image *> ims;
    for (const Zone &z : zones()) ims.push_back(&picture(z.name + "F"));
    int overlapping = 0;
    for (int y = 0; y < 1080; ++y)
        for (int x = 0; x < 1920; ++x) {
            int n = 0;
            for (const Image *im : ims) n += im->a(x, y) > 0;
            overlapping += n > 1;
        }
    EXPECT_EQ(overlapping, 0);
}

TEST(ArtworkZoneLayers, BoxEdgesHaveTheStatedCoverage) {
    for (const Zone &z : zones()) {
        for (const char *suffix : {"F", "S"}) {
            SCOPED_TRACE(z.name + suffix);
            const Image &im = picture(z.name + suffix);
            // For Inside this is row (333 + 464) / 2 - 40 = 358, well above the connector at rows
            // 396 to 401. On a connector row the right column would be nearly opaque and the
            // coverage below would not match.
            const int midY = (z.full.y0 + z.full.y1) / 2 - 40;  // a row clear of the connectors
            const int midX = (z.full.x0 + z.full.x1) / 2;
            // The edge pixel's share is what the box covers of it: 1 - 0.44 on Inside's left,
            // where the box begins inside the pixel, but 0.28 on its right, where it ends inside.
            // The pixels next to it must be empty outside and full inside, which pins each edge to
            // one column.
            const int lx = int(std::floor(z.l)), rx = int(std::floor(z.r));
            const int ty = int(std::floor(z.t)), by = int(std::floor(z.b));
            // Left and right columns, exactly the fractional coverage.
            EXPECT_EQ(im.a(lx, midY), coverage255(1.0 - (z.l - lx)));
            EXPECT_EQ(im.a(rx, midY), coverage255(z.r - rx));
            EXPECT_EQ(im.a(lx - 1, midY), 0);
            EXPECT_EQ(im.a(rx + 1, midY), 0);
            EXPECT_EQ(im.a(lx + 1, midY), 255);
            EXPECT_EQ(im.a(rx - 1, midY), 255);
            if (!z.softRows) {
                EXPECT_EQ(im.a(midX, ty), coverage255(1.0 - (z.t - ty)));
                EXPECT_EQ(im.a(midX, by), coverage255(z.b - by));
                // A corner: the product of the two edge coverages.
                EXPECT_NEAR(im.a(lx, ty), 255.0 * (1.0 - (z.l - lx)) * (1.0 - (z.t - ty)), 1.0);
            } else {
                // Soft over two rows: 735/736 about 12 % and 92 %, 868/869 about 85 % and 7 %.
                EXPECT_NEAR(im.a(midX, 735), 0.12 * 255, 3);
                EXPECT_NEAR(im.a(midX, 736), 0.92 * 255, 3);
                EXPECT_NEAR(im.a(midX, 868), 0.85 * 255, 3);
                EXPECT_NEAR(im.a(midX, 869), 0.07 * 255, 3);
                EXPECT_EQ(im.a(midX, 734), 0);
                EXPECT_EQ(im.a(midX, 870), 0);
            }
            if (!z.softRows) {
                EXPECT_EQ(im.a(midX, ty - 1), 0);
                EXPECT_EQ(im.a(midX, by + 1), 0);
            }
            if (z.name == "Inside") {  // the documented coverage values
                // These follow from the table: 0.56, 0.28, 0.72 and 0.24 of 255 round to 143, 71,
                // 184 and 61. Written out, they also guard coverage255 and the zone edges, from
                // which the checks above take their expected values.
                EXPECT_EQ(im.a(208, 400 - 40 + 10), 143);
                EXPECT_EQ(im.a(569, 360), 71);
                EXPECT_EQ(im.a(400, 332), 184);
                EXPECT_EQ(im.a(400, 465), 61);
            }
            // Every fully covered pixel is opaque.
            int notOpaque = 0;
            for (int y = z.full.y0; y <= z.full.y1; ++y)
                for (int x = z.full.x0; x <= z.full.x1; ++x) notOpaque += im.a(x, y) != 255;
            EXPECT_EQ(notOpaque, 0);
        }
    }
}

// The word's box: the pixels inside the zone box that are not the layer's fill colour.
Box wordBox(const Image &im, const Zone &z, Rgb fill) {
    Box b{9999, -1, 9999, -1};
    for (int y = z.full.y0; y <= z.full.y1; ++y)
        for (int x = z.full.x0; x <= z.full.x1; ++x) {
            const uint8_t *p = im.at(x, y);
            if (p[0] != fill.r || p[1] != fill.g || p[2] != fill.b) {
                b.x0 = std::min(b.x0, x);
                b.x1 = std::max(b.x1, x);
                b.y0 = std::min(b.y0, y);
                b.y1 = std::max(b.y1, y);
            }
        }
    return b;
}

TEST(ArtworkZoneLayers, FillColoursAndWordBoxes) {
    for (const Zone &z : zones()) {
        for (bool pass : {false, true}) {
            const std::string name = z.name + (pass ? "S" : "F");
            SCOPED_TRACE(name);
            const Image &im = picture(name);
            const Rgb fill = pass ? kPassYellow : kFailRed;
            const Box word = pass ? z.pass : z.fail;
            const Box got = wordBox(im, z, fill);
            EXPECT_EQ(got.x0, word.x0);
            EXPECT_EQ(got.x1, word.x1);
            EXPECT_EQ(got.y0, word.y0);
            EXPECT_EQ(got.y1, word.y1);
            EXPECT_EQ(word.x1 - word.x0 + 1,
                      pass ? (z.name == "Inside" || z.name == "Front" ? 244 : 245) : 204);
            // The word is black: its darkest pixels are black, and every pixel lies between the
            // fill colour and black.
            int black = 0, offLine = 0;
            for (int y = word.y0; y <= word.y1; ++y)
                for (int x = word.x0; x <= word.x1; ++x) {
                    const uint8_t *p = im.at(x, y);
                    black += p[0] == 0 && p[1] == 0 && p[2] == 0;
                    // t is the share of black, read from red, which is non-zero in both fills. A
                    // half-black yellow pixel has red 126, so t = 0.5 and green and blue must be
                    // near 119 and 16.5.
                    const double t = 1.0 - p[0] / double(fill.r);
                    offLine += std::abs(p[1] - fill.g * (1 - t)) > 2 ||
                               std::abs(p[2] - fill.b * (1 - t)) > 2;
                }
            EXPECT_GT(black, 3000);
            EXPECT_EQ(offLine, 0);
            // Outside the word, inside the box: the fill colour exactly.
            EXPECT_TRUE(colourIs(im, z.full.x0 + 5, z.full.y0 + 5, fill));
            EXPECT_TRUE(colourIs(im, z.full.x1 - 5, z.full.y1 - 5, fill));
            // Centred in the box. The tabled word boxes themselves lie up to 5.4 px off the
            // box centre (Heel and Sole "FAIL"), so the check allows 6 px.
            EXPECT_LE(std::abs((word.x0 + word.x1 + 1) / 2.0 - (z.l + z.r) / 2), 6.0);
            // Adding 1 turns an inclusive range into its true middle. Sole's FAIL gives (766 + 827
            // + 1) / 2 = 797 against a box centre of 802.44, the 5.44 px that the limit has to
            // admit.
            EXPECT_LE(std::abs((word.y0 + word.y1 + 1) / 2.0 - (z.t + z.b) / 2), 6.0);
            // Cap height 62: FAIL's box is the capitals; PASS's round S reaches 2 px beyond.
            EXPECT_EQ(word.y1 - word.y0 + 1, pass ? 66 : (z.name == "Front" ? 63 : 62));
        }
    }
}

// Alpha of a layer down a column or along a row, against the width of the connector there.
TEST(ArtworkZoneLayers, ConnectorsHaveTheirWidthsAndColours) {
    struct Probe {
        std::string layer;
        bool horizontal;  // the line runs horizontally: probe down a column
        int at;           // the column (or row) probed
        double centre, width;
    };
    // The Front line is not level: it goes from 825.9 at x 569.3 to 826.0 at the dot, 207.9 px
    // further. Column 670 has its middle at 670.5, which puts the centre there at about 825.95.
    const std::vector<Probe> probes = {
        {"Inside", true, 650, 398.7, 2.16},
        {"Inside", false, 600, 751.3, 2.16},
        {"Inside", true, 850, 717.5, 2.16},
        {"Heel", true, 1300, 437.5, 2.04},
        {"Heel", true, 1200, 437.5, 2.04},
        {"Sole", true, 1300, 802.4, 2.16},
        {"Sole", false, 730, 1213.1, 2.04},
        {"Sole", true, 1100, 660.0, 2.16},
        {"Front", true, 670, 825.9 + 0.1 * (670.5 - 569.3) / 207.9, 2.16},
    };
    for (const Probe &p : probes) {
        for (const char *suffix : {"F", "S"}) {
            const Image &im = picture(p.layer + suffix);
            const Rgb fill = suffix[0] == 'S' ? kPassYellow : kFailRed;
            SCOPED_TRACE(p.layer + suffix + " at " + std::to_string(p.at));
            const double e0 = p.centre - p.width / 2, e1 = p.centre + p.width / 2;
            double sum = 0;
            for (int i = int(std::floor(e0)) - 2; i <= int(std::floor(e1)) + 2; ++i) {
                // Length that pixel i shares with the line. At Inside's column 650 the line runs
                // from 397.62 to 399.78, so pixels 397, 398 and 399 hold 0.38, 1 and 0.78.
                const double cover =
                    std::max(0.0, std::min<double>(i + 1, e1) - std::max<double>(i, e0));
                const int x = p.horizontal ? p.at : i, y = p.horizontal ? i : p.at;
                // The slanted Front line is sampled at 1/50 px: a little less exact.
                EXPECT_NEAR(im.a(x, y), cover * 255, p.layer == "Front" ? 3.0 : 1.0)
                    << "pixel " << x << "," << y;
                if (im.a(x, y) > 0) {
                    // Partly covered pixels must carry the undiluted fill colour, with coverage in
                    // alpha alone; colours premultiplied by alpha would fail here.
                    EXPECT_TRUE(colourIs(im, x, y, fill, -1));
                }
                sum += im.a(x, y) / 255.0;
            }
            EXPECT_NEAR(sum, p.width, 0.02);
        }
    }
}

TEST(ArtworkZoneLayers, SeamsBetweenBoxAndConnectorStayOpaque) {
    // The connectors start 0.02 px beyond the box edge; the seam column stays 98 % covered.
    const std::vector<std::tuple<std::string, int, int>> seams = {
        {"Inside", 569, 398}, {"Front", 569, 825}, {"Heel", 1363, 437}, {"Sole", 1363, 802}};
    for (const auto &[layer, x, y] : seams) {
        for (const char *suffix : {"F", "S"}) {
            const Image &im = picture(layer + suffix);
            // Inside's column 569 has 0.28 from the box and 0.70 from a connector starting at
            // 569.30, together 0.98 or about 250; the limit is 239. Blended as two separate shapes
            // they would give only 1 - 0.72 * 0.30 = 0.78, a visible seam.
            EXPECT_GE(im.a(x, y), int(0.94 * 255)) << layer << suffix;
        }
    }
}

TEST(ArtworkZoneLayers, TagDotsHaveTheirCentresAndRadii) {
    for (const Zone &z : zones()) {
        for (const char *suffix : {"F", "S"}) {
            SCOPED_TRACE(z.name + suffix);
            const Image &im = picture(z.name + suffix);
            const Rgb fill = suffix[0] == 'S' ? kPassYellow : kFailRed;
            const int cx = int(std::floor(z.dotX)), cy = int(std::floor(z.dotY));
            EXPECT_TRUE(colourIs(im, cx, cy, fill));
            // The column through the centre holds a chord of 2r (within the sampling).
            double col = 0;
            // Sums coverage over 41 rows, more than the largest dot diameter of 24. Inside's dot
            // has its centre at 956.0 while column 956 has its middle at 956.5, so the chord is 2
            // * sqrt(11.5 * 11.5 - 0.5 * 0.5) = 22.98 instead of 23.
            for (int y = cy - 20; y <= cy + 20; ++y) col += im.a(cx, y) / 255.0;
            const double dx = cx + 0.5 - z.dotX;
            EXPECT_NEAR(col, 2 * std::sqrt(z.dotR * z.dotR - dx * dx), 0.15);
            // Symmetric about the centre row: the rim rows above and below.
            const double top = z.dotY - z.dotR, bot = z.dotY + z.dotR;
            // Leaves the rim rows themselves out, as their coverage depends on the curve. Inside's
            // dot spans 706 to 729: rows 707 and 727 must be full, rows 704 and 730 empty.
            EXPECT_EQ(im.a(cx, int(std::floor(top)) + 1), 255);
            EXPECT_EQ(im.a(cx, int(std::ceil(bot)) - 2), 255);
            EXPECT_EQ(im.a(cx, int(std::floor(top)) - 2), 0);
            EXPECT_EQ(im.a(cx, int(std::ceil(bot)) + 1), 0);
            // The far side of the dot (away from the connector) ends at the radius.
            const bool connectorLeft = z.name == "Inside" || z.name == "Front";
            // Measured on the side without a connector, whose pixels would hide the rim. For Heel
            // the edge is 1152.1 - 11.5 = 1140.6: column 1141 must be nearly full and column 1138
            // empty.
            const double far = connectorLeft ? z.dotX + z.dotR : z.dotX - z.dotR;
            const int fx = int(std::floor(far));
            const int cyRow = cy;
            EXPECT_GT(im.a(connectorLeft ? fx - 1 : fx + 1, cyRow), 200);
            EXPECT_EQ(im.a(connectorLeft ? fx + 2 : fx - 2, cyRow), 0);
        }
    }
}

// ---- Background ------------------------------------------------------------------------------

// Places where the background draws something over the field (grown by a margin).
std::vector<Box> drawnOverField() {
    // This mask has to hold whatever is painted over the colour field. A box too small makes the
    // column test fail on drawn pixels; a box too large hides stray ones.
    std::vector<Box> b = {
        {737, 1175, 240, 895},  // sock drawing
        {626, 1350, 755, 977},  // shadow
        {134, 1785, 989, 999},  // gold rule
        {0, 1919, 0, 168},      // banner
    };
    for (const Zone &z : zones()) {
        b.push_back(Box{int(z.l), int(z.r), int(z.t), int(z.b)}.grown(2));
        b.push_back(z.caption.grown(3));
        for (const Box &c : z.connector) b.push_back(c.grown(2));
        b.push_back(Box{int(z.dotX - z.dotR), int(z.dotX + z.dotR), int(z.dotY - z.dotR),
                        int(z.dotY + z.dotR)}
                        .grown(3));
    }
    return b;
}

bool isDrawn(int x, int y) {
    static const std::vector<Box> boxes = drawnOverField();
    for (const Box &b : boxes)
        if (b.contains(x, y)) return true;
    return false;
}

TEST(ArtworkBackground, FieldRampsAtTheTabledDistances) {
    const Image &bg = picture("backgroundImage");
    // Distances count from the left edge for red and from the right edge for blue. The two ramps
    // need their own tables: 64 px in, red is 177 and blue 181.
    const int dist[] = {0, 16, 64, 128, 256, 384, 512, 640};
    const int red[] = {255, 231, 177, 122, 52, 19, 5, 1};
    const int blue[] = {255, 233, 181, 126, 56, 21, 6, 1};
    for (int row : {200, 600, 1050, 1079}) {
        for (int i = 0; i < 8; ++i) {
            EXPECT_TRUE(colourIs(bg, dist[i], row, {red[i], 0, 0})) << "left, distance " << dist[i];
            EXPECT_TRUE(colourIs(bg, 1919 - dist[i], row, {0, 0, blue[i]}))
                << "right, distance " << dist[i];
        }
        // Last red column, first black one, then the same for blue. Columns 673 to 1223 between
        // them are pure black, which later checks build on.
        EXPECT_TRUE(colourIs(bg, 672, row, {1, 0, 0}));
        EXPECT_TRUE(colourIs(bg, 673, row, {0, 0, 0}));
        EXPECT_TRUE(colourIs(bg, 1224, row, {0, 0, 1}));
        EXPECT_TRUE(colourIs(bg, 1223, row, {0, 0, 0}));
    }
    // Monotonic: falling from each edge towards the middle.
    for (int x = 1; x <= 673; ++x) EXPECT_LE(bg.at(x, 1079)[0], bg.at(x - 1, 1079)[0]) << x;
    for (int x = 1918; x >= 1223; --x) EXPECT_LE(bg.at(x, 1079)[2], bg.at(x + 1, 1079)[2]) << x;
}

TEST(ArtworkBackground, EachFieldColumnHasOneColourWhereNothingIsDrawn) {
    const Image &bg = picture("backgroundImage");
    int wrong = 0, checked = 0;
    for (int y = 169; y < 1080; ++y)
        for (int x = 0; x < 1920; ++x) {
            if (isDrawn(x, y)) continue;
            ++checked;
            // The bottom row serves as the reference for its column because nothing is drawn
            // there. Other tests read the field colour from row 1079 in the same way.
            const uint8_t *p = bg.at(x, y), *q = bg.at(x, 1079);
            wrong += p[0] != q[0] || p[1] != q[1] || p[2] != q[2];
        }
    // Guards against a mask that has grown over the picture, where zero wrong pixels would mean
    // nothing; 1,749,120 pixels lie in the range.
    EXPECT_GT(checked, 1000000);
    EXPECT_EQ(wrong, 0);
    // Black from x 673 to 1223.
    int notBlack = 0;
    for (int y = 169; y < 1080; ++y)
        for (int x = 673; x <= 1223; ++x)
            if (!isDrawn(x, y)) {
                const uint8_t *p = bg.at(x, y);
                notBlack += p[0] || p[1] || p[2];
            }
    EXPECT_EQ(notBlack, 0);
}

TEST(ArtworkBackground, TitleBannerIsBannerGreyWithASoftLowerEdge) {
    const Image &bg = picture("backgroundImage");
    for (int x : {0, 30, 500, 1500, 1919}) {
        for (int y = 0; y < 167; ++y) EXPECT_TRUE(colourIs(bg, x, y, kBannerGrey)) << x << "," << y;
        // Row 167 is 77 % banner over 23 % field. At x 0 the field is pure red, so red comes to
        // 0.77 * 26 + 0.23 * 255 = 78.7 there while green stays at 20.
        const uint8_t *f = bg.at(x, 1079);
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(bg.at(x, 167)[c], 0.77 * 26 + 0.23 * f[c], 1.0) << x;
        EXPECT_EQ(bg.at(x, 168)[0], f[0]);
    }
    // Everything in the banner lies within x 60–1859, y 26–133.
    int outside = 0;
    for (int y = 0; y < 167; ++y)
        for (int x = 0; x < 1920; ++x)
            if (!(x >= 60 && x <= 1859 && y >= 26 && y <= 133))
                outside += !colourIs(bg, x, y, kBannerGrey);
    EXPECT_EQ(outside, 0);
}

TEST(ArtworkBackground, TitleHasItsCapHeightAndPlace) {
    const Image &bg = picture("backgroundImage");
    Box b{9999, -1, 9999, -1};
    // The threshold of 40 lies above the banner's 26, so faint letter rims stay out of the box.
    // Left, top and bottom must match exactly; the right end may move, since the width has a
    // margin of 10 px.
    for (int y = 20; y < 150; ++y)
        for (int x = 540; x < 1600; ++x)
            if (bg.at(x, y)[0] > 40) {
                b.x0 = std::min(b.x0, x);
                b.x1 = std::max(b.x1, x);
                b.y0 = std::min(b.y0, y);
                b.y1 = std::max(b.y1, y);
            }
    EXPECT_EQ(b.x0, 581);
    EXPECT_NEAR(b.x1 - b.x0 + 1, 850, 10);
    EXPECT_EQ(b.y0, 38);
    EXPECT_EQ(b.y1, 126);
    // The letters' colour: title white.
    int white = 0;
    for (int y = 41; y < 124; ++y)
        for (int x = 581; x < 1440; ++x) white += colourIs(bg, x, y, {242, 242, 242});
    EXPECT_GT(white, 10000);
}

TEST(ArtworkBackground, GreyZoneBoxesConnectorsAndDots) {
    const Image &bg = picture("backgroundImage");
    for (const Zone &z : zones()) {
        SCOPED_TRACE(z.name);
        int notGrey = 0;
        for (int y = z.full.y0; y <= z.full.y1; ++y)
            for (int x = z.full.x0; x <= z.full.x1; ++x) notGrey += !colourIs(bg, x, y, kBoxGrey);
        EXPECT_EQ(notGrey, 0);
        // Edges: grey over the field in proportion to the coverage.
        const int row = (z.full.y0 + z.full.y1) / 2 - 40;
        const int lx = int(std::floor(z.l)), rx = int(std::floor(z.r));
        // The same shares as in the layers, here mixed into opaque colours. Green shows it best,
        // as the field has none: at Inside's left column it must be 179 * 0.56 = 100.2.
        const double cl = 1.0 - (z.l - lx), cr = z.r - rx;
        for (auto [x, c] : {std::pair{lx, cl}, std::pair{rx, cr}}) {
            const uint8_t *f = bg.at(x, 1079);
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(bg.at(x, row)[k], 179 * c + f[k] * (1 - c), 1.0);
        }
        // The dot's centre.
        EXPECT_TRUE(colourIs(bg, int(z.dotX), int(z.dotY), kBoxGrey));
    }
    // Connector centre lines.
    EXPECT_TRUE(colourIs(bg, 650, 398, kBoxGrey));
    EXPECT_TRUE(colourIs(bg, 751, 600, kBoxGrey));
    EXPECT_TRUE(colourIs(bg, 1300, 437, kBoxGrey));
    EXPECT_TRUE(colourIs(bg, 1300, 802, kBoxGrey));
    EXPECT_TRUE(colourIs(bg, 1213, 730, kBoxGrey));
    EXPECT_TRUE(colourIs(bg, 670, 825, kBoxGrey));
    // About 2 px wide: two full rows' worth of grey across a horizontal connector.
    double sum = 0;
    // With no green in the field, green / 179 is the share of grey in a row. The total is 2.0, a
    // little narrower than the 2.16 px of the layer's connector at the same column.
    for (int y = 394; y <= 403; ++y) sum += (bg.at(650, y)[1]) / 179.0;
    EXPECT_NEAR(sum, 2.0, 0.05);
}

TEST(ArtworkBackground, CaptionsAreWhiteInTheirBoxes) {
    const Image &bg = picture("backgroundImage");
    for (const Zone &z : zones()) {
        SCOPED_TRACE(z.name);
        // The field has no green: every green pixel near the caption belongs to the caption.
        Box b{9999, -1, 9999, -1};
        // The margin of 6 makes strays around the caption visible without reaching the grey box,
        // which has green too. Front is the tightest: 727 + 6 = 733, and its box begins in row
        // 735.
        const Box area = z.caption.grown(6);
        int white = 0;
        for (int y = area.y0; y <= area.y1; ++y)
            for (int x = area.x0; x <= area.x1; ++x) {
                if (bg.at(x, y)[1] == 0) continue;
                white += colourIs(bg, x, y, {255, 255, 255});
                b.x0 = std::min(b.x0, x);
                b.x1 = std::max(b.x1, x);
                b.y0 = std::min(b.y0, y);
                b.y1 = std::max(b.y1, y);
            }
        EXPECT_EQ(b.x0, z.caption.x0);
        EXPECT_EQ(b.x1, z.caption.x1);
        EXPECT_EQ(b.y0, z.caption.y0);
        EXPECT_EQ(b.y1, z.caption.y1);
        EXPECT_GT(white, 300);
    }
}

TEST(ArtworkBackground, ShadowAndGoldRule) {
    const Image &bg = picture("backgroundImage");
    EXPECT_TRUE(colourIs(bg, 988, 866, {32, 32, 32}));
    EXPECT_TRUE(colourIs(bg, 1000, 940, {32, 32, 32}, 255, 20));
    auto field = [&](int x) {
        const uint8_t *p = bg.at(x, 1079);
        return Rgb{p[0], p[1], p[2]};
    };
    // The shadow fades to nothing at about x 628 and 1348 on row 870.
    EXPECT_TRUE(colourIs(bg, 627, 870, field(627), 255, 1));
    EXPECT_TRUE(colourIs(bg, 1349, 870, field(1349), 255, 1));
    EXPECT_TRUE(colourIs(bg, 1000, 755, {0, 0, 0}));
    EXPECT_TRUE(colourIs(bg, 1000, 977, {0, 0, 0}));
    // Neutral grey: R = G = B under the shadow where the field is black.
    for (int x = 700; x < 1220; x += 7) {
        // The samples stay between x 673 and 1223: further out the red or blue of the field would
        // break the equality.
        const uint8_t *p = bg.at(x, 940);
        EXPECT_TRUE(p[0] == p[1] && p[1] == p[2]) << x;
    }
    // The gold rule: rows 991–997 only, light gold at x 562 and 1350, dark gold at 941.
    for (int x : {300, 941, 1500}) {
        // Green tells gold from field: at x 300 and 1500 the row above the rule is not black but
        // red or blue, and passes because its green is 0.
        EXPECT_TRUE(colourIs(bg, x, 990, {0, 0, 0}, 255, 0) || bg.at(x, 990)[1] == 0) << x;
        EXPECT_EQ(bg.at(x, 998)[1], 0) << x;
        EXPECT_GT(bg.at(x, 994)[1], 100) << x;
    }
    EXPECT_TRUE(colourIs(bg, 562, 994, {247, 246, 210}, 255, 3));
    EXPECT_TRUE(colourIs(bg, 1350, 994, {247, 246, 210}, 255, 3));
    EXPECT_TRUE(colourIs(bg, 941, 994, {164, 113, 35}, 255, 3));
    EXPECT_TRUE(colourIs(bg, 286, 994, {208, 174, 96}, 255, 4));
    EXPECT_TRUE(colourIs(bg, 1536, 994, {224, 196, 119}, 255, 4));
    // Tapered: 6.4 px in the middle, 2.9 px at 660 px from it.
    auto thickness = [&](int x) {
        // Counts whole rows, so a partly covered one adds a full 1. That is why 6.4 px is expected
        // as about 7 and 2.9 px as about 4.
        double s = 0;
        for (int y = 985; y <= 1003; ++y) s += bg.at(x, y)[1] > 0 ? 1 : 0;
        return s;
    };
    EXPECT_NEAR(thickness(960), 7, 1);
    EXPECT_NEAR(thickness(300), 4, 1);
    EXPECT_GT(bg.at(136, 994)[1] + bg.at(137, 994)[1], 0);
    EXPECT_EQ(bg.at(134, 994)[1], 0);
    EXPECT_EQ(bg.at(1786, 994)[1], 0);
}

TEST(ArtworkBackground, SockDrawingIsGreyscaleWithinItsPlace) {
    const Image &bg = picture("backgroundImage");
    // Inside the drawing's box and away from the grey tag dots and connectors: no colour.
    int coloured = 0, light = 0;
    for (int y = 240; y <= 895; ++y)
        for (int x = 737; x <= 1175; ++x) {
            const uint8_t *p = bg.at(x, y);
            bool nearShape = false;
            for (const Zone &z : zones()) {
                nearShape |= std::hypot(x + 0.5 - z.dotX, y + 0.5 - z.dotY) < z.dotR + 3;
                for (const Box &c : z.connector) nearShape |= c.grown(2).contains(x, y);
            }
            if (nearShape) continue;
            const bool field =
                (p[0] == bg.at(x, 1079)[0] && p[1] == 0 && p[2] == bg.at(x, 1079)[2]);
            if (field) continue;
            coloured += !(p[0] == p[1] && p[1] == p[2]);
            light += p[0] > 200;
        }
    EXPECT_EQ(coloured, 0);
    EXPECT_GT(light, 5000);
    // It reaches each side of its box, x 737–1175, y 240–895 (outside the box the field test
    // sees only the field, the shadow and the drawn shapes).
    auto reaches = [&](int x0, int x1, int y0, int y1, int above) {
        // The limit of 34 sits just above the 32 that the shadow has at (988, 866), so shadow
        // pixels at that level cannot stand in for the drawing. Row 240 uses 0, as the shadow
        // starts far below it, at row 755.
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if (bg.at(x, y)[1] > above) return true;
        return false;
    };
    EXPECT_TRUE(reaches(737, 737, 240, 895, 34));
    EXPECT_TRUE(reaches(1175, 1175, 240, 895, 34));
    EXPECT_TRUE(reaches(737, 1175, 240, 240, 0));
    EXPECT_TRUE(reaches(737, 1175, 895, 895, 34));
    EXPECT_FALSE(reaches(673, 1223, 239, 239, 0));
    // Outside its box (and the shadow, dots and connectors), the drawing leaves the field alone:
    // checked by EachFieldColumnHasOneColourWhereNothingIsDrawn.
}

// ---- FailError ---------------------------------------------------------------------------------

const Box kFailWordArea{797, 1208, 822, 949};

TEST(ArtworkFailError, MirrorSymmetricAboutX980_5OutsideTheWord) {
    const Image &w = picture("FailError");
    int asymmetric = 0;
    for (int y = 0; y < 1080; ++y)
        for (int x = 0; x < 1920; ++x) {
            // Pixel x has its centre at x + 0.5, so mirroring about 980.5 gives 1960 - x: column
            // 663 pairs with 1297. Columns 0 to 40 have no partner and must be empty.
            const int m = 1960 - x;
            if (m < 0 || m >= 1920) {
                asymmetric += w.a(x, y) != 0;
                continue;
            }
            // Both positions are tested because the word's area is not symmetric itself: column
            // 760 lies outside it, but its partner 1200 is inside.
            if (kFailWordArea.contains(x, y) || kFailWordArea.contains(m, y)) continue;
            const uint8_t *p = w.at(x, y), *q = w.at(m, y);
            asymmetric += std::abs(p[3] - q[3]) > 0 ||
                          (p[3] > 0 && (std::abs(p[0] - q[0]) > 1 || std::abs(p[1] - q[1]) > 1 ||
                                        std::abs(p[2] - q[2]) > 1));
        }
    EXPECT_EQ(asymmetric, 0);
}

TEST(ArtworkFailError, WarningRedAndWhiteOnly) {
    const Image &w = picture("FailError");
    int off = 0, opaque = 0, partial = 0;
    for (int y = 190; y < 990; ++y)
        for (int x = 650; x < 1310; ++x) {
            const uint8_t *p = w.at(x, y);
            if (p[3] == 0) continue;
            opaque += p[3] == 255;
            partial += p[3] != 255;
            // Warning red has no green, so green gives the share of white directly. At t = 0.5 red
            // must be near 242 and blue near 136.5; a pixel off this line has another colour mixed
            // in.
            const double t = p[1] / 255.0;  // share of white
            off += std::abs(p[0] - (229 + 26 * t)) > 2 || std::abs(p[2] - (18 + 237 * t)) > 2;
        }
    EXPECT_EQ(off, 0);
    EXPECT_GT(opaque, 50 * partial);
    EXPECT_TRUE(colourIs(w, 700, 750, kWarningRed));
    EXPECT_TRUE(colourIs(w, 980, 390, {255, 255, 255}));
    EXPECT_TRUE(colourIs(w, 980, 641, {255, 255, 255}));
    EXPECT_TRUE(colourIs(w, 980, 592, kWarningRed));   // between bar and disc
    EXPECT_TRUE(colourIs(w, 980, 345, kWarningRed));   // above the bar
    EXPECT_TRUE(colourIs(w, 980, 180, {0, 0, 0}, 0));  // above the rounded apex
    // On the axis: red from the rounded apex (y 200.5) to the outline's rounded top (y 242.4),
    // white to its inner edge (y 265.4), red again down to the mark.
    EXPECT_TRUE(colourIs(w, 980, 230, kWarningRed));
    EXPECT_TRUE(colourIs(w, 980, 241, kWarningRed));
    EXPECT_TRUE(colourIs(w, 980, 243, {255, 255, 255}));
    EXPECT_TRUE(colourIs(w, 980, 264, {255, 255, 255}));
    EXPECT_TRUE(colourIs(w, 980, 266, kWarningRed));
}

TEST(ArtworkFailError, TriangleBannerAndMarkGeometry) {
    const Image &w = picture("FailError");
    auto rowExtent = [&](int y) {
        int l = -1, r = -1;
        for (int x = 0; x < 1920; ++x)
            if (w.a(x, y) > 0) {
                if (l < 0) l = x;
                r = x;
            }
        return std::pair{l, r};
    };
    // Apex rounded to radius 76: the top at y 200.5.
    EXPECT_GT(w.a(980, 200), 0);
    EXPECT_EQ(w.a(980, 199), 0);
    // Widest at the rounded base corners: x 663.6–1297.4.
    int minX = 9999, maxX = -1;
    for (int y = 600; y < 780; ++y) {
        auto [l, r] = rowExtent(y);
        // Rows 770 to 779 lie in the gap under the triangle and return -1; without this test they
        // would win as the minimum.
        if (l >= 0) {
            minX = std::min(minX, l);
            maxX = std::max(maxX, r);
        }
    }
    EXPECT_EQ(minX, 663);
    EXPECT_EQ(maxX, 1297);
    // The base at y 769.7, the banner from 791.9 to 980.2, 22 px gap between them.
    EXPECT_NEAR(w.a(980, 769), 0.7 * 255, 2);
    for (int y = 770; y <= 790; ++y) EXPECT_EQ(rowExtent(y).first, -1) << y;
    // An edge at 791.9 covers a tenth of row 791, and one at 980.2 a fifth of row 980.
    EXPECT_NEAR(w.a(700, 791), 0.1 * 255, 2);
    EXPECT_NEAR(w.a(700, 980), 0.2 * 255, 2);
    EXPECT_EQ(rowExtent(850).first, 663);
    EXPECT_EQ(rowExtent(850).second, 1297);
    EXPECT_NEAR(w.a(663, 850), 0.25 * 255, 2);
    // White outline: 23.4 px band, 44.3 px of red below it along the base.
    int whiteRows = 0;
    for (int y = 690; y < 770; ++y) whiteRows += w.at(980, y)[1] > 128;
    EXPECT_NEAR(whiteRows, 23, 1);
    EXPECT_TRUE(colourIs(w, 980, 714, {255, 255, 255}));
    EXPECT_TRUE(colourIs(w, 980, 740, kWarningRed));
    EXPECT_TRUE(colourIs(w, 980, 690, kWarningRed));
    // Exclamation mark: bar 78 px wide at its widest, about 45 px at y 550; disc radius 39.5.
    auto whiteRun = [&](int y) {
        int n = 0;
        for (int x = 900; x < 1061; ++x) n += w.at(x, y)[1] > 128;
        return n;
    };
    EXPECT_NEAR(whiteRun(392), 78, 1);
    EXPECT_NEAR(whiteRun(550), 45, 1);
    EXPECT_NEAR(whiteRun(641), 79, 1);
    EXPECT_EQ(whiteRun(592), 0);
    // Rows 350 and 352 bracket the top of the bar, 582 and 585 its foot; the disc is a separate
    // shape below, as the empty row 592 confirms.
    EXPECT_GT(w.at(980, 352)[1], 128);
    EXPECT_LT(w.at(980, 350)[1], 128);
    EXPECT_GT(w.at(980, 582)[1], 128);
    EXPECT_LT(w.at(980, 585)[1], 128);
}

TEST(ArtworkFailError, BannerWordBox) {
    const Image &w = picture("FailError");
    Box b{9999, -1, 9999, -1};
    // The window stays inside the banner, whose red has no green, so what is found belongs to the
    // letters. kFailWordArea is this box plus 2 px on each side and has to follow if the word
    // moves.
    for (int y = 800; y < 975; ++y)
        for (int x = 680; x < 1280; ++x)
            if (w.at(x, y)[1] > 0) {
                b.x0 = std::min(b.x0, x);
                b.x1 = std::max(b.x1, x);
                b.y0 = std::min(b.y0, y);
                b.y1 = std::max(b.y1, y);
            }
    EXPECT_EQ(b.x0, 799);
    EXPECT_EQ(b.x1, 1206);
    EXPECT_EQ(b.y0, 824);
    EXPECT_EQ(b.y1, 947);
}

TEST(ArtworkFailError, TouchesNoZoneBoxOrCaption) {
    const Image &w = picture("FailError");
    for (const Zone &z : zones()) {
        // The extra row at the bottom takes in the soft edge of Front and Sole: 868.92 gives 868,
        // but the layers reach row 869.
        const Box box{int(std::floor(z.l)), int(std::floor(z.r)), int(std::floor(z.t)),
                      int(std::floor(z.b)) + 1};
        for (const Box &b : {box, z.caption}) {
            int touched = 0;
            for (int y = b.y0; y <= b.y1; ++y)
                for (int x = b.x0; x <= b.x1; ++x) touched += w.a(x, y) > 0;
            EXPECT_EQ(touched, 0) << z.name;
        }
    }
}

// ---- Application icon --------------------------------------------------------------------------

const std::vector<int> kIconSizes = {16, 24, 32, 48, 64, 96, 128, 192, 256, 512};

uint32_t le16(const std::vector<uint8_t> &v, size_t o) {
    return v[o] | v[o + 1] << 8;
}
uint32_t le32(const std::vector<uint8_t> &v, size_t o) {
    return le16(v, o) | le16(v, o + 2) << 16;
}

// Decodes one ICO entry: an embedded PNG or a 32-bit BGRA DIB.
Image decodeIcoEntry(const std::vector<uint8_t> &blob) {
    // The first byte settles it: a DIB starts with its header size, 40, and never with 0x89.
    if (blob.size() > 8 && blob[0] == 0x89 && blob[1] == 'P') return artest::decodePng(blob);
    Image im;
    EXPECT_EQ(le32(blob, 0), 40u);
    im.w = int(le32(blob, 4));
    // An icon DIB states twice the height, since a one-bit mask follows the colour rows: 32 for a
    // 16 px icon. The mask is not read.
    im.h = int(le32(blob, 8)) / 2;
    EXPECT_EQ(le16(blob, 14), 32u) << "bits per pixel";
    EXPECT_EQ(le32(blob, 16), 0u) << "BI_RGB";
    im.px.resize(size_t(im.w) * im.h * 4);
    for (int y = 0; y < im.h; ++y)
        for (int x = 0; x < im.w; ++x) {
            // Rows are stored bottom up after the 40-byte header. For 16 px, the top row is stored
            // as row 15 and starts at 40 + 15 * 16 * 4 = 1000. At four bytes a pixel no row needs
            // padding.
            const size_t s = 40 + (size_t(im.h - 1 - y) * im.w + x) * 4;
            uint8_t *d = &im.px[(size_t(y) * im.w + x) * 4];
            // Blue and red trade places, which gives the same layout as a decoded PNG and lets the
            // two be compared byte for byte.
            d[0] = blob[s + 2];
            d[1] = blob[s + 1];
            d[2] = blob[s];
            d[3] = blob[s + 3];
        }
    return im;
}

std::map<int, Image> icoImages() {
    const std::vector<uint8_t> ico = artest::readBytes(kAssets + "/icons/MAINICON.ico");
    std::map<int, Image> out;
    EXPECT_EQ(le16(ico, 0), 0u);
    EXPECT_EQ(le16(ico, 2), 1u) << "type: icon";
    const size_t n = le16(ico, 4);
    EXPECT_EQ(n, kIconSizes.size());
    for (size_t i = 0; i < n; ++i) {
        // A 6-byte header, then 16 bytes per entry: the third entry starts at 38. Within one, the
        // data size is at + 8 and its offset from the file start at + 12.
        const size_t e = 6 + 16 * i;
        const uint32_t size = le32(ico, e + 8), off = le32(ico, e + 12);
        EXPECT_EQ(le16(ico, e + 6), 32u) << "entry " << i << " bits per pixel";
        EXPECT_LE(size_t(off) + size, ico.size());
        const std::vector<uint8_t> blob(ico.begin() + off, ico.begin() + off + size);
        Image im = decodeIcoEntry(blob);
        // The width is a single byte, and 0 stands for 256. The 512 px entry has 0 there as well,
        // so the decoded width is capped at 256 for the comparison.
        const int dirW = ico[e] == 0 ? 256 : ico[e];
        EXPECT_EQ(dirW, std::min(im.w, 256)) << "directory width of entry " << i;
        // Keyed by the decoded width. Two entries of the same size would leave one, and the size
        // check in IcoHoldsTenSizesOfTheRedMark would notice.
        out[im.w] = std::move(im);
    }
    return out;
}

void expectMark(const Image &im, int n) {
    SCOPED_TRACE("icon " + std::to_string(n));
    ASSERT_EQ(im.w, n);
    ASSERT_EQ(im.h, n);
    Box b{9999, -1, 9999, -1};
    int wrongColour = 0;
    double covered = 0;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const uint8_t *p = im.at(x, y);
            if (p[3] == 0) continue;
            wrongColour += !(p[0] == kIconRed.r && p[1] == kIconRed.g && p[2] == kIconRed.b);
            covered += p[3] / 255.0;
            b.x0 = std::min(b.x0, x);
            b.x1 = std::max(b.x1, x);
            b.y0 = std::min(b.y0, y);
            b.y1 = std::max(b.y1, y);
        }
    EXPECT_EQ(wrongColour, 0);
    // At least an eighth of the square must be filled, 32 pixels' worth at size 16, so a faint or
    // broken mark fails.
    EXPECT_GT(covered, n * n / 8.0);
    EXPECT_EQ(b.x0, 0);
    EXPECT_EQ(b.x1, n - 1);
    EXPECT_LE(std::abs(b.y0 - (n - 1 - b.y1)), 1) << "centred vertically";
    // The mark is 134/256 of the size high, centred: the rows it touches.
    const double top = (n - n * 134.0 / 256.0) / 2, bottom = n - top;
    // At 256 the mark spans 61 to 195, hence rows 61 to 194, checked exactly below. At 16 it spans
    // 3.81 to 12.19, so rows 3 to 12, and an edge may be one row off.
    EXPECT_NEAR(b.y0, std::floor(top), 1);
    EXPECT_NEAR(b.y1, std::ceil(bottom) - 1, 1);
    if (n == 256) {
        EXPECT_EQ(b.y0, 61);
        EXPECT_EQ(b.y1, 194);
    }
}

TEST(ArtworkIcon, IcoHoldsTenSizesOfTheRedMark) {
    const auto ims = icoImages();
    ASSERT_EQ(ims.size(), kIconSizes.size());
    for (int n : kIconSizes) {
        ASSERT_TRUE(ims.count(n)) << n;
        expectMark(ims.at(n), n);
    }
}

TEST(ArtworkIcon, HicolorPngsMatchTheIco) {
    const auto ims = icoImages();
    for (int n : kIconSizes) {
        const std::string path = kAssets + "/icons/hicolor/" + std::to_string(n) + "x" +
                                 std::to_string(n) + "/apps/tavik-tester.png";
        expectPngFormat(path, n, n);
        const Image im = artest::decodePng(artest::readBytes(path));
        expectMark(im, n);
        ASSERT_TRUE(ims.count(n));
        // Compares all four channels, transparent pixels included, so even colours that cannot be
        // seen have to agree.
        EXPECT_EQ(im.px, ims.at(n).px) << n;
    }
}

}  // namespace

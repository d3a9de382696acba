// Where everything lies in the display pictures, in picture coordinates.
#pragma once

#include <string>
#include <vector>

#include "sock/SockZones.h"
#include "tools/artwork/raster.h"

namespace art {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

namespace colour {
constexpr Rgb bannerGrey = rgb(26, 26, 26);
constexpr Rgb titleWhite = rgb(242, 242, 242);
constexpr Rgb boxGrey = rgb(179, 179, 179);
constexpr Rgb passYellow = rgb(252, 238, 33);
constexpr Rgb failRed = rgb(255, 0, 0);
constexpr Rgb warningRed = rgb(229, 0, 18);
constexpr Rgb white = rgb(255, 255, 255);
constexpr Rgb black = rgb(0, 0, 0);
constexpr Rgb shadowGrey = rgb(32, 32, 32);
constexpr Rgb darkGold = rgb(164, 113, 35);
constexpr Rgb lightGold = rgb(247, 246, 210);
constexpr Rgb nearWhite = rgb(247, 247, 247);
constexpr Rgb iconRed = rgb(213, 37, 30);
}  // namespace colour

// Pixel ranges, both ends included.
struct PixBox {
    int x0, x1, y0, y1;
};

// Where one zone of tavik::SockZones is drawn.
struct Zone {
    std::size_t zone;            // in tavik::SockZones
    Rect box;                    // fractional edges
    bool softRows;               // upper and lower edge soft over two rows (the lower boxes)
    std::vector<Vec> path;       // connector centre line, from the box edge to the dot centre
    std::vector<double> widths;  // width of each segment of the path
    Vec dot;
    double dotRadius;
    PixBox pass, fail;  // word boxes
    std::string caption;
    PixBox captionBox;
};

// Soft rows of the lower boxes: a linear ramp this wide (each side of the edge) gives rows 735 and
// 736 about 12 % and 92 %, rows 868 and 869 about 85 % and 7 %.
constexpr double kSoftTop = 0.396;
constexpr double kSoftBottom = 0.425;
// Tag dots: a linear edge ramp of this width around the given radius.
constexpr double kDotSoftness = 0.8;
// The background's grey connectors and dots, slightly inside the coloured ones.
constexpr double kGreyLineWidth = 2.0;
constexpr double kGreyDotRadius = 11.0;

inline const std::vector<Zone> &zones() {
    static const std::vector<Zone> z = {
        {tavik::ZoneNamed("Inside"),
         {208.44, 332.28, 569.28, 465.24},
         false,
         {{569.3, 398.7}, {751.3, 398.7}, {751.3, 717.5}, {956.0, 717.5}},
         {2.16, 2.16, 2.16},
         {956.0, 717.5},
         11.5,
         {264, 507, 364, 429},
         {290, 493, 366, 427},
         "INSIDE",
         {340, 449, 282, 313}},
        {tavik::ZoneNamed("Front"),
         {208.44, 735.96, 569.28, 868.92},
         true,
         {{569.3, 825.9}, {777.2, 826.0}},
         {2.16},
         {777.2, 826.0},
         12.0,
         {264, 507, 768, 833},
         {290, 493, 769, 831},
         "FRONT",
         {330, 440, 696, 727}},
        {tavik::ZoneNamed("Heel"),
         {1363.32, 332.28, 1724.16, 465.24},
         false,
         {{1363.3, 437.5}, {1152.1, 437.5}},
         {2.04},
         {1152.1, 437.5},
         11.5,
         {1423, 1667, 361, 426},
         {1445, 1648, 363, 424},
         "HEEL",
         {1494, 1573, 282, 312}},
        {tavik::ZoneNamed("Sole"),
         {1363.32, 735.96, 1724.16, 868.92},
         true,
         {{1363.3, 802.4}, {1213.1, 802.4}, {1213.1, 660.0}, {1022.1, 660.0}},
         {2.16, 2.04, 2.16},
         {1022.1, 660.0},
         11.5,
         {1423, 1667, 764, 829},
         {1445, 1648, 766, 827},
         "SOLE",
         {1492, 1574, 686, 718}},
    };
    return z;
}

}  // namespace art

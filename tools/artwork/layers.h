// The ten display pictures and the application icon.
#pragma once

#include <QImage>
#include <QPainterPath>
#include <QRawFont>

#include "tools/artwork/geometry.h"
#include "tools/artwork/raster.h"

namespace art {

struct Fonts {
    QRawFont word;     // heavy italic: "PASS", "FAIL"
    QRawFont caption;  // bold condensed italic: zone captions
    QRawFont title;    // bold italic: the title
    QRawFont logo;     // heavy upright: logo lettering
    static Fonts load(const QString &dir);
};

// Zone layers and their grey counterparts on the background.
Canvas drawZoneLayer(const Zone &z, bool pass, const Fonts &f);
void drawGreyZone(Canvas &bg, const Zone &z, const Fonts &f);
// The word of a zone layer as placed in its box (used by the warning banner too, at twice the
// size).
QPainterPath zoneWord(const Fonts &f, bool pass, double scale);

Canvas drawFailError(const Fonts &f);
Canvas drawBackground(const Fonts &f);

// The sock drawing (own layer, transparent outside the drawing), picture coordinates.
QImage drawSock(const Fonts &f);
// The banner's contents (logos and title), transparent outside them.
QImage drawBannerContents(const Fonts &f);

// The maker's logo mark, normalised to the box 0..1.91 × 0..1 (width : height = 256 : 134).
QPainterPath logoMark();
constexpr double kMarkAspect = 256.0 / 134.0;

// One icon image, size × size, straight RGBA.
std::vector<uint8_t> drawIcon(int size);

}  // namespace art

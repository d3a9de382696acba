#include "tests/doubles/window/Composition.h"

#include <QHash>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/artwork/DisplayArtwork.h"

namespace {

constexpr int PictureRowsAboveWindow = 10;

const QImage &sourcePicture(const QString &layer) {
    static QHash<QString, QImage> sources;
    auto found = sources.find(layer);
    if (found == sources.end()) {
        const auto entry =
            std::find_if(DisplayLayers.begin(), DisplayLayers.end(),
                         [&](const DisplayLayer &each) { return layer == each.objectName; });
        if (entry == DisplayLayers.end()) qFatal("no layer %s", qPrintable(layer));
        QImage picture(displayPictureFile(entry->asset));
        found = sources.insert(layer, picture.convertToFormat(QImage::Format_ARGB32));
    }
    return *found;
}

}  // namespace

QStringList startLayers() {
    QStringList names;
    for (const DisplayLayer &entry : DisplayLayers) {
        if (entry.visibleAtStart) names << entry.objectName;
    }
    return names;
}

QColor composedPixel(const QStringList &visibleLayers, QPoint windowPoint) {
    const QPoint picturePoint = windowPoint + QPoint(0, PictureRowsAboveWindow);
    double red = 0, green = 0, blue = 0;
    for (const QString &layer : visibleLayers) {
        const QRgb source = sourcePicture(layer).pixel(picturePoint);
        const double alpha = qAlpha(source) / 255.0;
        red = qRed(source) * alpha + red * (1 - alpha);
        green = qGreen(source) * alpha + green * (1 - alpha);
        blue = qBlue(source) * alpha + blue * (1 - alpha);
    }
    return QColor(int(std::lround(red)), int(std::lround(green)), int(std::lround(blue)));
}

bool sameColour(QColor actual, QColor expected, int tolerance) {
    return std::abs(actual.red() - expected.red()) <= tolerance &&
           std::abs(actual.green() - expected.green()) <= tolerance &&
           std::abs(actual.blue() - expected.blue()) <= tolerance;
}

#include "artwork/DisplayArtwork.h"

#include <future>

QString displayPictureFile(const char *layerName) {
    return QStringLiteral(":/artwork/%1.png").arg(QLatin1String(layerName));
}

std::array<DecodedPicture, DisplayLayerCount> decodeDisplayArtwork(QSize controlSize) {
    // Each picture inflates on its own: decoding them side by side shortens the start.
    std::array<std::future<DecodedPicture>, DisplayLayerCount> pending;
    for (int i = 0; i < DisplayLayerCount; ++i) {
        pending[i] = std::async(std::launch::async, decodePicture,
                                displayPictureFile(DisplayLayerNames[i]), controlSize);
    }
    std::array<DecodedPicture, DisplayLayerCount> pictures;
    for (int i = 0; i < DisplayLayerCount; ++i) pictures[i] = pending[i].get();
    return pictures;
}

QIcon mainIcon() {
    return QIcon(QStringLiteral(":/artwork/icons/MAINICON.ico"));
}

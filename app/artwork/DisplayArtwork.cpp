#include "app/artwork/DisplayArtwork.h"

#include <future>

QString displayPictureFile(const char *asset) {
    return QStringLiteral(":/artwork/%1").arg(QLatin1String(asset));
}

std::array<DecodedPicture, DisplayLayerCount> decodeDisplayArtwork(QSize controlSize) {
    // Each picture inflates on its own: decoding them side by side shortens the start.
    std::array<std::future<DecodedPicture>, DisplayLayerCount> pending;
    for (std::size_t i = 0; i < DisplayLayerCount; ++i) {
        pending[i] = std::async(std::launch::async, decodePicture,
                                displayPictureFile(DisplayLayers[i].asset), controlSize);
    }
    std::array<DecodedPicture, DisplayLayerCount> pictures;
    for (std::size_t i = 0; i < DisplayLayerCount; ++i) pictures[i] = pending[i].get();
    return pictures;
}

QIcon mainIcon() {
    return QIcon(QStringLiteral(":/artwork/icons/MAINICON.ico"));
}

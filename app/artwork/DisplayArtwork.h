#pragma once

#include <QIcon>
#include <QSize>
#include <QString>
#include <array>

#include "artwork/DecodedPicture.h"

inline constexpr int DisplayLayerCount = 10;

// The display pictures by name, bottom of the stack first.
inline constexpr std::array<const char *, DisplayLayerCount> DisplayLayerNames = {
    "backgroundImage", "InsideF", "InsideS", "FrontF", "FrontS",
    "HeelF",           "HeelS",   "SoleF",   "SoleS",  "FailError",
};

// The built-in file of the picture `layerName`.
QString displayPictureFile(const char *layerName);

// Decodes the ten built-in pictures for controls of `controlSize`, in the
// order of DisplayLayerNames.
std::array<DecodedPicture, DisplayLayerCount> decodeDisplayArtwork(QSize controlSize);

// The application icon MAINICON with all its sizes.
QIcon mainIcon();
